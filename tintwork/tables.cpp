// The dispatch tables of the two passes.
#include "tintwork/tables.h"

#include <array>

#include "tintwork/format_direct.h"
#include "tintwork/format_index.h"
#include "tintwork/lineart.h"
#include "tintwork/normalise.h"
#include "tintwork/tag.h"

namespace tw {

namespace {

// A source or target in neither table is refused before any file is changed.
constexpr std::array<Dispatch, 15> kPass1{{
    {"1", NormaliseQuattroPro},
    {"2", CopyAndTag},
    {"3", NormaliseHarvard},
    {"4", NormaliseApplause},
    {"5", NormaliseWordPerfect},
    {"6", NormalisePowerPoint},
    {"7", Normalise35mmExpress},
    {"8", NormaliseLotus123},
    {"9", NormaliseVentura},
    {"10", NormaliseCorelDraw},
    {"11", NormalisePageMakerPersuasion},
    {"12", NormalisePageMakerPersuasion},
    {"13", NormaliseHollywoodWinWord},
    {"14", NormaliseHollywoodWinWord},
    {"15", CopyAndTag},
}};

// Keys here have two digits, unlike those of pass 1: "1" finds nothing, "01" does. Rows "02" and
// "15" run the same procedure, which takes the code it records from State::targetCode. The array
// size must match the rows: a missing row would become an empty key with a null procedure.
constexpr std::array<Dispatch, 16> kPass2{{
    {"01", FormatQuattroPro},
    {"02", CopyAndTag},
    {"03", FormatHarvard},
    {"04", FormatApplause},
    {"05", FormatWordPerfect},
    {"06", FormatPowerPoint},
    {"07", Format35mmExpress},
    {"08", FormatLotus123},
    {"09", FormatVentura},
    {"10", FormatCorelDraw},
    {"11", FormatPageMakerPersuasion},
    {"12", FormatPageMakerPersuasion},
    {"13", FormatHollywoodWinWord},
    {"14", FormatHollywoodWinWord},
    {"15", CopyAndTag},
    {"ZTK", LineArt},
}};

}  // namespace

std::span<const Dispatch> Pass1Table() { return kPass1; }

std::span<const Dispatch> Pass2Table() { return kPass2; }

// Compares whole keys, so "1" never stops at "10", and a source of "UNKNOWN" yields null.
const Dispatch* FindDispatch(std::span<const Dispatch> table, std::string_view key) {
  for (const Dispatch& row : table) {
    // The row is bound by reference, so this address points into the static table and stays valid
    // for the whole run.
    if (row.key == key) return &row;
  }
  return nullptr;
}

}  // namespace tw
