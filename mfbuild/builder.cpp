#include "mfbuild/builder.h"

#include <array>
#include <cerrno>
#include <utility>

#include "mfbuild/textcheck.h"

namespace mfbuild {

namespace {

// Reals each transform directive's argument line must hold.
struct TransformArity {
  cgm::Directive kind;
  int reals;
};
constexpr std::array<TransformArity, 3> kTransformArity{{
    {cgm::Directive::Tran, 2},
    {cgm::Directive::Scal, 2},
    {cgm::Directive::Rota, 1},
}};

// Integers a data line may give, by kind: eight values, one point, one code.
constexpr std::size_t kIntegersPerLine = 8;

}  // namespace

Builder::Builder(std::FILE* out, bool listerPaths) : out_(out), listerPaths_(listerPaths) {
  string_.reserve(cgm::kMaxLineLength);
}

Builder::Builder(OpenStream open, bool listerPaths)
    : out_(std::move(open)), listerPaths_(listerPaths) {
  string_.reserve(cgm::kMaxLineLength);
}

Status Builder::run(cgm::LineReader& in) {
  std::string_view line;
  bool more = in.next(line);
  // A binary metafile begins with a zero byte (the high byte of Begin Metafile's
  // header): such a first line ends the run before anything is written.
  if (more && !maybeTextLine(line)) {
    line_ = 1;
    fail(Status::NotText, "");
    more = false;
  }
  while (more && status_ == Status::Done) {
    // The lines as the lister writes them go through a loop of their own; the
    // line that ends their run is taken below. The loop has the reader refill
    // its buffer here, where a call costs it nothing.
    if (listerPaths_) {
      ListerRun taken = takeListerLines(in, line);
      if (taken == ListerRun::Refill) {
        more = in.next(line);
        continue;
      }
    }
    line_ = in.lineNumber();
    if (!line.empty() && line.front() == '.') {
      doDirective(line, in);
    } else {
      doDataLine(line);
    }
    more = in.next(line);
  }
  // The lister's lines taken last are not counted one by one.
  if (status_ == Status::Done) line_ = in.lineNumber();
  // An element still pending at the end of the input is dropped.
  if (in.failed()) fail(Status::ReadFailed, "");
  if (!out_.wroteAny()) fail(Status::NoElement, "");
  // What was built goes out after any failure but a failed write.
  if (status_ != Status::WriteFailed && status_ != Status::OpenFailed && !out_.flush())
    fail(Status::WriteFailed, "");
  return status_;
}

void Builder::fail(Status status, std::string text) {
  if (status_ != Status::Done) return;
  status_ = status;
  errorNumber_ = errno;
  errorLine_ = line_;
  errorText_ = std::move(text);
}

void Builder::doDirective(std::string_view line, cgm::LineReader& in) {
  cgm::Directive kind = cgm::directiveKind(line.substr(1));
  std::string_view ignored;
  switch (kind) {
    case cgm::Directive::Code:
      codeLine(cgm::directiveNumber(line));
      break;
    case cgm::Directive::Obox:
    case cgm::Directive::Gbox:
      // The box line is information for people; it is swallowed whatever it holds.
      in.next(ignored);
      break;
    case cgm::Directive::Tran:
    case cgm::Directive::Scal:
    case cgm::Directive::Rota:
      readTransform(kind, in);
      break;
    case cgm::Directive::Unknown:
      // Writes the element and keeps it pending: later data lines make a further copy.
      if (due_) flushElement();
      break;
  }
}

void Builder::codeOutOfRange(long code) {
  fail(Status::Unencodable,
       "element code " + std::to_string(code) + " is outside 0 to " + std::to_string(kMaxCode));
}

void Builder::failedWrite() {
  fail(out_.openFailed() ? Status::OpenFailed : Status::WriteFailed, "");
}

void Builder::readTransform(cgm::Directive kind, cgm::LineReader& in) {
  std::string_view args;
  if (!in.next(args)) return;
  int needed = 0;
  for (const TransformArity& a : kTransformArity) {
    if (a.kind == kind) needed = a.reals;
  }
  std::array<float, 2> reals{};
  // An argument line without all its reals leaves the transform as it was.
  if (cgm::scanReals(args, std::span<float>(reals.data(), needed)) < needed) return;
  transformed_ = true;
  if (kind == cgm::Directive::Tran) translateBy(transform_, reals[0], reals[1]);
  if (kind == cgm::Directive::Scal) scaleBy(transform_, reals[0], reals[1]);
  if (kind == cgm::Directive::Rota) rotateBy(transform_, reals[0]);
}

bool Builder::wordTooWide(long value) {
  fail(Status::Unencodable,
       "value " + std::to_string(value) + " does not fit a 16-bit word (-32768 to 65535)");
  return false;
}

void Builder::tooManyWords() {
  fail(Status::Unencodable, "element " + std::to_string(code_) + " has more than " +
                                std::to_string(kMaxWords) + " parameter words");
}

void Builder::doDataLine(std::string_view line) {
  // Before the first code line and after End Metafile data lines are ignored.
  if (!pending_) return;
  std::array<long, kIntegersPerLine> values;
  int16_t a = 0, b = 0;
  switch (kind_) {
    case cgm::Kind::String:
      if (line.size() > kMaxStringLength) {
        fail(Status::Unencodable, "string of " + std::to_string(line.size()) +
                                      " characters is longer than " +
                                      std::to_string(kMaxStringLength));
        return;
      }
      string_.assign(line);
      due_ = true;
      break;
    case cgm::Kind::IntegerList: {
      int n = cgm::scanValues(line, values);
      for (int i = 0; i < n && status_ == Status::Done; ++i) {
        if (takeWord(values[i], a)) appendWord(a);
      }
      break;
    }
    case cgm::Kind::PointList:
      // A line that does not begin with two integers adds no point.
      if (cgm::scanValues(line, std::span<long>(values.data(), 2)) < 2) return;
      if (!takeWord(values[0], a) || !takeWord(values[1], b)) return;
      {
        // The identity maps every word to itself: no need to go through floats.
        Point16 p = transformed_ ? mapPoint(transform_, a, b) : Point16{a, b};
        appendWord(p.x);
        appendWord(p.y);
      }
      break;
    case cgm::Kind::ElementsList: {
      // A line that does not begin with an integer adds no pair.
      if (cgm::scanValues(line, std::span<long>(values.data(), 1)) < 1) return;
      // The lister writes a pair as class * 100 + identifier with an identifier of
      // 0 to 99, so the class is the quotient rounded down: -95 is (-1, 5).
      long v = values[0];
      long cls = v / 100 - (v % 100 < 0 ? 1 : 0);
      if (!cgm::toWord(cls, a)) {
        fail(Status::Unencodable,
             "listed element code " + std::to_string(v) + " has a class beyond 16 bits");
        return;
      }
      b = static_cast<int16_t>(v - 100 * cls);
      if (words_ == 0) appendWord(0);  // the place of the pair count
      appendWord(a);
      appendWord(b);
      if (status_ == Status::Done) setWord(0, static_cast<int16_t>(words_ / 2));
      break;
    }
    case cgm::Kind::End:
      break;
  }
}

}  // namespace mfbuild
