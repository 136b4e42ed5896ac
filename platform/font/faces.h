// Faces asked for by family, weight and slant: fontconfig chooses the file, and each face is
// loaded once for all the metafiles of a run.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/font/font.h"

namespace font {

/// How upright a face is.
enum class Slant { roman, italic, oblique };

/// A face as text asks for it. fontconfig's aliases turn the family into the faces of this
/// machine (Times into Nimbus Roman or Liberation Serif, and so on).
struct Request {
  std::string family;
  bool bold = false;
  Slant slant = Slant::roman;
  /// Characters the face should have (fontconfig prefers a file of the family that has
  /// them); empty for any.
  std::u32string covering;
  bool operator==(const Request&) const = default;
};

/// The face fontconfig chose for a request.
struct Match {
  std::string path;    ///< the font file
  int index = 0;       ///< the face in the file
  std::string family;  ///< the family the file has
  /// Bold or slant asked for that the file lacks, drawn synthetically.
  Synthesis synthesis;
};

/// fontconfig's choices and the faces loaded, kept for a run.
class FaceCache {
 public:
  FaceCache();
  ~FaceCache();
  FaceCache(const FaceCache&) = delete;
  FaceCache& operator=(const FaceCache&) = delete;

  /// fontconfig's best face for the request; nothing without fontconfig or a match.
  std::optional<Match> match(const Request& request);
  /// The face matched for the request, loaded once; null when none could be loaded.
  const Face* face(const Request& request);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace font
