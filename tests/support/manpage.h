// The examples of a manual page, as a shell is to run them.
#pragma once

#include <string>
#include <vector>

namespace kt {

/// The .EX ... .EE blocks of the page's EXAMPLES section, one string a block, with
/// the roff escapes the pages use (\- \(aq \(dq \(ti \e \&) read as the rendered page
/// shows them. An escape it does not know fails the calling test.
std::vector<std::string> manExamples(const std::string& pagePath);

}  // namespace kt
