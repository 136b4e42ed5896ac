/*
 * Reads the first Metafile Description out of a text listing and words the reason for a refusal
 * from it. readDescription pulls lines through Lines until the code line turns up, then takes the
 * line after it; a file that cannot be opened gives the same result as one without a description.
 */
#include "convert/refusal.h"

#include <cstdio>
#include <cstdlib>

namespace road {
namespace {

constexpr std::string_view kDescriptionCode = ".code 102";
constexpr std::string_view kTag = "TINTWORK/";

/// One line of a stream without its line end; false at the end of the stream.
class Lines {
 public:
  explicit Lines(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
  ~Lines() {
    std::free(line_);
    if (file_ != nullptr) std::fclose(file_);
  }
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;

  // The view points into the buffer getline reuses, so it holds only until the next call.
  bool next(std::string_view& line) {
    if (file_ == nullptr) return false;
    ssize_t n = getline(&line_, &capacity_, file_);
    if (n < 0) return false;
    if (n > 0 && line_[n - 1] == '\n') --n;
    if (n > 0 && line_[n - 1] == '\r') --n;
    line = std::string_view(line_, static_cast<size_t>(n));
    return true;
  }

 private:
  std::FILE* file_;
  char* line_ = nullptr;
  size_t capacity_ = 0;
};

}  // namespace

Description readDescription(const std::string& path, std::string_view code) {
  Lines lines(path);
  std::string_view line;
  while (lines.next(line)) {
    if (line.find(kDescriptionCode) == std::string_view::npos) continue;
    Description d;
    d.present = true;
    // A listing that ends at the code line still counts as having a description, with empty text
    // and no tag.
    if (!lines.next(line)) line = {};
    // The tag's marker stands after "TINTWORK/", the format code after the marker.
    const size_t tag = line.find(kTag);
    // For a tag at 0, the nine characters of kTag and the marker put the code at 10. The bound
    // check below keeps substr from throwing when the line ends early.
    const size_t at = tag == std::string_view::npos ? line.size() : tag + kTag.size() + 1;
    d.tagged = at < line.size() && line.substr(at, 2) == code;
    for (char c : line) {
      const auto u = static_cast<unsigned char>(c);
      d.text.push_back(u < 0x20 || u == 0x7f || c == '"' ? '?' : c);
    }
    return d;
  }
  return {};
}

// The probe must differ from the code already tagged: "01" gives "02", anything else "01".
std::string_view probeTarget(std::string_view code) { return code == "01" ? "02" : "01"; }

std::string refusalReason(const Description& description) {
  if (!description.present) return "it has no Metafile Description";
  return "its Metafile Description \"" + description.text +
         "\" is neither the maker's clip art nor a metafile tintwork has rewritten";
}

}  // namespace road
