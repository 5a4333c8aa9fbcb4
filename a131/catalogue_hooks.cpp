// The catalogues of the design dialog: the aerator catalogue dialog DlgBel
// and the aerator choice of page 24, the blower selection DlgVerd, the blower
// actions and buttons of page 25 and the blower editor, and the selected
// blowers following the dialog's OK and Cancel.

#include "a131/aerator_dialog.h"
#include "a131/blower_dialogs.h"
#include "a131/design_dialog.h"
#include "a131/load_case_blocks.h"

#include "a131/calc/aeration.h"
#include "a131/calc/aerator_catalogue.h"
#include "a131/calc/blower_selection.h"
#include "core/calculation.h"
#include "shell/help_context.h"
#include "shell/var_frame.h"

#include <QAction>
#include <QDebug>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QToolButton>

#include <exception>

namespace velmora {

namespace {

QString FromStd(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- Creation and destruction ---------------------------------------------------

void TA131Dlg::FormCreateCatalogueDialogs()
{
    // Both dialogs belong to no window; they are freed with the design dialog.
    DlgBel = new TDlgBel(nullptr);
    DlgBel->OnMessage = [this](const QString& text) { ShowMessageOver(DlgBel, text); };
    // The views name the chosen aerator's type and units as the catalogue gives them.
    DataModul->AeratorKind = [this](const TAData& a) {
        return DlgBel ? aeratorKindOfRecord(DlgBel->dB(), a) : aeratorKindOfFormCode(a.BelForm);
    };
    // The views name where the record's aeration calculation stopped.
    DataModul->AerationStopLine = AerationStopLineOf(dG, DataModul->g);
    DlgVerd = new TDlgVerd(nullptr);
    DlgVerd->OnMessage = [this](const QString& text) { ShowMessageOver(DlgVerd, text); };
    DlgVerd->SetTable(&DataModul->g);

    AddVerd = new QAction(QStringLiteral("+"), this);
    AddVerd->setObjectName(QStringLiteral("AddVerd"));
    AddVerd->setToolTip(tr("Verdichter aus dem Katalog hinzufügen"));
    DelVerd = new QAction(QStringLiteral("-"), this);
    DelVerd->setObjectName(QStringLiteral("DelVerd"));
    DelVerd->setToolTip(tr("Ausgewählten Verdichter entfernen"));
    DelVerd->setEnabled(false);
    DlgActions->addAction(AddVerd);
    DlgActions->addAction(DelVerd);
    connect(AddVerd, &QAction::triggered, this, &TA131Dlg::AddVerdExecute);
    connect(DelVerd, &QAction::triggered, this, &TA131Dlg::DelVerdExecute);
}

void TA131Dlg::FormDestroyCatalogueDialogs()
{
    if (DlgBel) {
        // The end of the program closes the catalogue: its posted changes are written.
        // A dialog being destroyed can no longer ask: a failure goes to the log.
        DlgBel->OnMessage = [](const QString& text) { qWarning("%s", qPrintable(text)); };
        DlgBel->FormClose();
        delete DlgBel;
        DlgBel = nullptr;
    }
    delete DlgVerd;
    DlgVerd = nullptr;
}

// --- Aerator catalogue ------------------------------------------------------------

void TA131Dlg::InitAeratorCatalogue(const QString& fileName)
{
    const QString problem = DlgBel->Init(fileName);
    if (!problem.isEmpty()) ShowMessage(problem);
}

void TA131Dlg::ShowAeratorCatalogue()
{
    DlgBel->show();
    DlgBel->raise();
    DlgBel->activateWindow();
}

QStringList TA131Dlg::AeratorNames() const
{
    QStringList names;
    for (const std::string& n : aeratorNames(DlgBel->dB())) names << FromStd(n);
    return names;
}

int TA131Dlg::AeratorRowOfRecord() const { return aeratorRowOfRecord(DlgBel->dB(), DlgData.A); }

bool TA131Dlg::cbxBelChange(int index)
{
    // The row is read whole before anything is written.
    AeratorChoice choice;
    std::string why;
    if (!readAeratorChoice(DlgBel->dB(), index, choice, &why, DlgBel->TypeNames())) {
        if (!NoRefresh) ShowMessage(FromStd(why));
        return false;
    }
    applyAeratorChoice(choice, DlgData.A);
    InputChanged();
    return true;
}

// --- Blowers ------------------------------------------------------------------------

int TA131Dlg::ShowBlowerSelection() { return DlgVerd->exec(); }

int TA131Dlg::ShowBlowerEditor(TDlgEditVerd& editor) { return editor.exec(); }

QWidget* TA131Dlg::CreateBlowerButtons(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("pnlBlowerButtons"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto button = [&](const char* name, int tag) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(28);
        setHelpContext(b, tag);
        row->addWidget(b);
        return b;
    };
    BtnAddVerd = button("BtnAddVerd", 1322);
    BtnAddVerd->setDefaultAction(AddVerd);
    BtnEditVerd = button("BtnEditVerd", 1323);
    BtnEditVerd->setText(QStringLiteral("..."));
    BtnEditVerd->setToolTip(tr("Betätigen Sie diese Schaltfläche, wenn Sie die Drehzahl des ausgewählten "
                               "Verdichters ändern wollen."));
    connect(BtnEditVerd, &QToolButton::clicked, this, &TA131Dlg::BtnEditVerdClick);
    BtnDelVerd = button("BtnDelVerd", 1324);
    BtnDelVerd->setDefaultAction(DelVerd);
    row->addStretch(1);
    UpdateBlowerButtons();
    return panel;
}

void TA131Dlg::UpdateBlowerButtons()
{
    const bool rows = dG.recordCount() > 0;
    DelVerd->setEnabled(rows);
    if (BtnEditVerd) BtnEditVerd->setVisible(rows);
    if (BtnDelVerd) BtnDelVerd->setVisible(rows);
}

void TA131Dlg::AddVerdExecute()
{
    // The intake conditions of page 25.  The air pressure and the pressure
    // difference are results of the aeration calculation: where it has none
    // (it stopped, or no blower is chosen yet) the list takes the values it
    // starts with.
    const auto calculatedOr = [](double v, double start) { return IsCalculated(v) ? v : start; };
    DlgVerd->dvTa = DlgData.A.Ta;
    DlgVerd->dvPa = calculatedOr(DlgData.A.Pa, 1013);
    DlgVerd->dvrF = DlgData.A.rF;
    DlgVerd->dvdP = calculatedOr(DlgData.A.dP, 500);
    DlgVerd->dvHgeo = DlgData.F.hGeo;
    DlgVerd->SetTable(&DataModul->g);
    DlgVerd->OnPostSelection = [this](QObject* sender) { BlowerSelected(sender); };
    ShowBlowerSelection();
}

void TA131Dlg::BlowerSelected(QObject* Sender)
{
    if (!DlgVerd || Sender != DlgVerd) return;
    const MemTable& g = DataModul->g;
    if (g.recNo() < 0) return;
    std::string error;
    if (!appendSelectedBlower(dG, g, g.recNo(), &error)) {
        ShowMessage(tr("Der Verdichter konnte nicht übernommen werden: %1").arg(FromStd(error)));
        return;
    }
    UpdateBlowerButtons();
    InputChanged();
}

void TA131Dlg::DelVerdExecute()
{
    dG.open();
    if (dG.recNo() >= 0) dG.deleteRecord();
    UpdateBlowerButtons();
    InputChanged();
}

void TA131Dlg::BtnEditVerdClick()
{
    if (dG.recNo() < 0) return;
    TDlgEditVerd editor(this);
    editor.OnMessage = [this, &editor](const QString& text) { ShowMessageOver(&editor, text); };
    editor.SetBlower(FromStd(dG.asString("Hersteller")), FromStd(dG.asString("Typ")), dG.asInteger("nmin"),
                     dG.asInteger("nmax"), dG.asInteger("n"), dG.asFloat("EtaMot"), dG.asFloat("EtaFU"));
    if (ShowBlowerEditor(editor) != QDialog::Accepted) return;
    const MemTable before = dG;
    try {
        // The whole-number field rounds the speed.
        dG.set("n", static_cast<double>(editor.VarDrz->Value()));
        dG.set("EtaMot", static_cast<double>(editor.VarEtaMot->Value()));
        dG.set("EtaFU", static_cast<double>(editor.VarEtaFU->Value()));
    } catch (const std::exception& e) {
        dG = before;
        ShowMessage(tr("Die Werte des Verdichters konnten nicht übernommen werden: %1").arg(exceptionText(e)));
        return;
    }
    InputChanged();
}

// --- Selected blowers follow OK and Cancel --------------------------------------------

void TA131Dlg::SnapshotSelectedBlowers() { FBlowersAtEdit = dG; }

void TA131Dlg::RestoreSelectedBlowers()
{
    dG = FBlowersAtEdit;
    UpdateBlowerButtons();
}

bool TA131Dlg::SelectedBlowersChanged() const { return !sameTableContent(dG, FBlowersAtEdit); }

}  // namespace velmora
