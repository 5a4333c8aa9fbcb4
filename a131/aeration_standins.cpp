// Minimal pieces the aeration pages use until the aerator catalogue, the
// aerator choice and the blower actions are in place.
#include "a131/aeration_pages.h"
#include "a131/design_dialog.h"

#include <QComboBox>

namespace velmora {

const MemTable* TA131Dlg::AeratorCatalogueTable() const { return nullptr; }

void TA131Dlg::AeratorChosen()
{
    const int index = Aeration->cbxBel->currentIndex();
    if (index >= 0) DlgData.A.BelForm = static_cast<std::uint8_t>(index);
    InputChanged();
}

void TA131Dlg::PlaceBlowerButtons() {}

}  // namespace velmora
