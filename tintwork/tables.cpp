// The dispatch tables of the two passes.
#include "tintwork/tables.h"

#include <array>

#include "tintwork/lineart.h"

namespace tw {

namespace {

// Rows without a procedure are refused before any file is changed.
constexpr std::array<Dispatch, 15> kPass1{{
    {"1", nullptr},  // NormaliseQuattroPro
    {"2", CopyAndTag},
    {"3", nullptr},   // NormaliseHarvard
    {"4", nullptr},   // NormaliseApplause
    {"5", nullptr},   // NormaliseWordPerfect
    {"6", nullptr},   // NormalisePowerPoint
    {"7", nullptr},   // Normalise35mmExpress
    {"8", nullptr},   // NormaliseLotus123
    {"9", nullptr},   // NormaliseVentura
    {"10", nullptr},  // NormaliseCorelDraw
    {"11", nullptr},  // NormalisePageMakerPersuasion
    {"12", nullptr},  // NormalisePageMakerPersuasion
    {"13", nullptr},  // NormaliseHollywoodWinWord
    {"14", nullptr},  // NormaliseHollywoodWinWord
    {"15", CopyAndTag},
}};

constexpr std::array<Dispatch, 16> kPass2{{
    {"01", nullptr},  // FormatQuattroPro
    {"02", CopyAndTag},
    {"03", nullptr},  // FormatHarvard
    {"04", nullptr},  // FormatApplause
    {"05", nullptr},  // FormatWordPerfect
    {"06", nullptr},  // FormatPowerPoint
    {"07", nullptr},  // Format35mmExpress
    {"08", nullptr},  // FormatLotus123
    {"09", nullptr},  // FormatVentura
    {"10", nullptr},  // FormatCorelDraw
    {"11", nullptr},  // FormatPageMakerPersuasion
    {"12", nullptr},  // FormatPageMakerPersuasion
    {"13", nullptr},  // FormatHollywoodWinWord
    {"14", nullptr},  // FormatHollywoodWinWord
    {"15", CopyAndTag},
    {"ZTK", LineArt},
}};

}  // namespace

std::span<const Dispatch> Pass1Table() { return kPass1; }

std::span<const Dispatch> Pass2Table() { return kPass2; }

const Dispatch* FindDispatch(std::span<const Dispatch> table, std::string_view key) {
  for (const Dispatch& row : table) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

}  // namespace tw
