// The texts of a screen that is not drawn, said when a key is awaited from a
// terminal: a question is never asked in silence.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/textscreen/cp437.h"
#include "platform/textscreen/terminal.h"

namespace ts::detail {
namespace {

// Code page 437 shades, lines, frames and blocks: the drawing around the texts.
constexpr uint8_t kFirstDrawingCharacter = 176;
constexpr uint8_t kLastDrawingCharacter = 223;

// The rows as they were last said, and where they are said.
struct Spoken {
  std::string rows[kRows];
  int fd = -1;
};
Spoken spoken;

// A row's text without the drawing around it and without blanks at either end.
std::string plainText(std::string_view row) {
  std::string text;
  for (char c : row) {
    const auto ch = static_cast<uint8_t>(c);
    text.push_back(ch >= kFirstDrawingCharacter && ch <= kLastDrawingCharacter ? ' ' : c);
  }
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Standard error when it is a terminal, else the controlling terminal, else
// standard error still.
int questionOutput() {
  if (spoken.fd >= 0) return spoken.fd;
  spoken.fd = STDERR_FILENO;
  if (!isatty(STDERR_FILENO)) {
    int tty = ::open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (tty >= 0) spoken.fd = tty;
  }
  return spoken.fd;
}

}  // namespace

void sayScreen(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    std::string text = plainText(screen.rowText(row));
    if (text == spoken.rows[row - 1]) continue;
    spoken.rows[row - 1] = text;
    if (text.empty()) continue;
    for (char c : text) appendUtf8(out, static_cast<uint8_t>(c));
    out.push_back('\n');
  }
  if (!out.empty()) writeAll(questionOutput(), out.data(), out.size());
}

}  // namespace ts::detail
