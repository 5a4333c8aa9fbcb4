// Input rows of the design dialog: one binding routine per kind of control,
// the handlers' store, scale and take-over steps, and the loader's rules.

#include "a131/design_dialog.h"
#include "a131/input_rows.h"
#include "shell/edit_float.h"
#include "shell/var_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QtTest>

#include <cstring>
#include <stdexcept>

using namespace velmora;

namespace {

// Dialog used by every test: each page refresh only increments a counter, so the tests can count
// refreshes exactly, and shown messages are discarded.
class CountingDlg : public TA131Dlg {
public:
    using TA131Dlg::TA131Dlg;
    int refreshes = 0;
    void RefreshPage() override { ++refreshes; }

protected:
    void ShowMessage(const QString&) override {}
};

// Counts runs of the tstQNB row's hook. The hook lambda captures nothing, so its count lives at
// namespace scope; init sets it back to 0.
int hookCalls = 0;

// One number row for each case the tests need: QD in take-over group Q with help context 1410, fRx
// as a percent (typed 5 is stored as 0.05), CCSBzb in group C, and QNB, a field of the record's N
// part shown in a Frame3 with a guide range and a hook.
const NumRow kNumbers[] = {
    {.name = "tstQD", .field = caseNum<&TLData::QD>, .group = TakeOver::Q, .help = 1410},
    {.name = "tstRx", .field = caseNum<&TLData::fRx>, .percent = true},
    {.name = "tstCSB", .field = caseNum<&TLData::CCSBzb>, .group = TakeOver::C},
    {.name = "tstQNB", .field = recNum<&TData::N, &TNData::QNB>,
     .guide = {.min = 0, .lo = 1, .hi = 10, .max = 0, .decimals = 1, .hint = "Richtwert 1 - 10"},
     .kind = NumKind::Frame3, .caption = "Zulauf", .unit = "m³/h",
     .hook = [](TA131Dlg&, TEditFloat*) { ++hookCalls; }},
};
// tstTransQ toggles one flag bit and refreshes at once. tstRM writes load case 1 whatever AIndex
// is. The two radios share RZ's low nibble (mask 0x0F) with values 3 and 7.
const ButtonRow kButtons[] = {
    {.name = "tstTransQ", .field = caseInt<&TLData::Flags>, .mask = FlagsBits::TransQ, .then = Then::RefreshPage},
    {.name = "tstRM", .field = caseInt<&TLData::DV, 1>, .mask = DVBits::RM},
    {.name = "tstGoal3", .field = recInt<&TData::F, &TFData::RZ>, .mask = 0x0F, .value = 3, .radio = true},
    {.name = "tstGoal7", .field = recInt<&TData::F, &TFData::RZ>, .mask = 0x0F, .value = 7, .radio = true},
};
// The items are split at each newline, which gives three entries; the chosen index is stored in
// F.CT.
const ComboRow kCombos[] = {
    {.name = "tstCT", .items = "keine\nMethanol\nEthanol", .field = recInt<&TData::F, &TFData::CT>},
};

}  // namespace

class TestInputRows : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so every test starts on a new dialog with freshly bound
    // controls.
    void init();
    void numbersStoreScaledIntoTheirField_data();
    void numbersStoreScaledIntoTheirField();
    void takeOverClearedByTypedInputOnly();
    void buttonsAndCombos();
    void loaderRunsClicksOnlyForChangedTicks();
    void noRefreshRestoredAfterAnException();

private:
    std::unique_ptr<CountingDlg> dlg;
    QWidget* host = nullptr;
};

void TestInputRows::init()
{
    dlg = std::make_unique<CountingDlg>();
    // Zeroes the whole record, so every field and flag starts at 0 and each test sets only what it
    // checks.
    std::memset(static_cast<void*>(&dlg->DlgData), 0, sizeof(TData));
    // Parented to the dialog, so the host and every bound control go away when the dialog is
    // replaced.
    host = new QWidget(dlg.get());
    for (const NumRow& r : kNumbers) bindNumber(*dlg, r, host);
    for (const ButtonRow& r : kButtons) bindButton(*dlg, r, host);
    for (const ComboRow& r : kCombos) bindCombo(*dlg, r, host);
    // Counters are reset after binding, so each test counts only its own actions.
    hookCalls = 0;
    dlg->refreshes = 0;
}

// aIndex picks the load case that is written. An empty text stores 0.0, and the percent row turns
// 5 into 0.05.
void TestInputRows::numbersStoreScaledIntoTheirField_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("aIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");
    QTest::newRow("flow, case 0") << "tstQD" << 0 << "1234" << 1234.0;
    QTest::newRow("flow, case 4") << "tstQD" << 4 << "56" << 56.0;
    QTest::newRow("percent") << "tstRx" << 2 << "5" << 0.05;
    QTest::newRow("empty is missing") << "tstQD" << 3 << "" << 0.0;
    QTest::newRow("frame") << "tstQNB" << 5 << "12.5" << 12.5;
}

void TestInputRows::numbersStoreScaledIntoTheirField()
{
    QFETCH(QString, control);
    QFETCH(int, aIndex);
    QFETCH(QString, text);
    QFETCH(double, stored);
    dlg->AIndex = static_cast<quint8>(aIndex);
    // QD is set to 99 first, so a store that does nothing is seen: the empty row expects this 99
    // to become 0.
    dlg->DlgData.L[aIndex].QD = 99;
    loadInputs(*dlg, host);
    // Loading can already refresh (a take-over box's click handler runs), so the count restarts
    // before typing.
    dlg->refreshes = 0;
    TEditFloat* edit = editNamed(dlg.get(), control);
    QVERIFY(edit);
    // Turns "12.5" into the edit's own decimal separator, so the text parses under any locale.
    edit->setText(QString(text).replace(QLatin1Char('.'), TEditFloat::DecimalSeparator()));
    edit->Validate();
    const NumRow* row = numberRowOf(edit);
    QVERIFY(row);
    // The row found from the edit reads its own field for the case; for example tstRx at case 2
    // typed "5" gives 0.05.
    QCOMPARE(row->field.get(dlg->DlgData, aIndex), stored);
    QCOMPARE(dlg->refreshes, 1);
    QCOMPARE(hookCalls, control == QLatin1String("tstQNB") ? 1 : 0);
    // Binding the control again changes nothing: one confirmation, one handler run.
    bindNumber(*dlg, *row, host, control);
    // Appending a digit makes the text differ from the stored value, so this Validate stores and
    // refreshes once.
    edit->setText(edit->text() + QLatin1Char('1'));
    edit->Validate();
    QCOMPARE(dlg->refreshes, 2);
    // Confirming the same text again stores nothing and refreshes nothing.
    edit->Validate();
    QCOMPARE(dlg->refreshes, 2);
    QCOMPARE(hookCalls, control == QLatin1String("tstQNB") ? 2 : 0);
}

void TestInputRows::takeOverClearedByTypedInputOnly()
{
    dlg->AIndex = 1;
    dlg->DlgData.L[1].Flags = FlagsBits::Aktiv | FlagsBits::TransQ | FlagsBits::TransC;
    dlg->DlgData.L[1].CCSBzb = 640.4;
    dlg->DlgData.L[1].fRx = 0.123456789012345678;  // more digits than the edit shows
    loadInputs(*dlg, host);
    dlg->refreshes = 0;
    // Copy for the byte comparison below; any write-back, even a rounding of fRx, would change
    // bytes.
    const TData before = dlg->DlgData;
    // Entering and leaving the edits without typing stores nothing, clears no
    // flag and refreshes nothing; a value shown rounded is not written back.
    for (const char* name : {"tstCSB", "tstRx", "tstQD"}) editNamed(dlg.get(), QLatin1String(name))->Validate();
    QVERIFY(std::memcmp(&before, &dlg->DlgData, sizeof(TData)) == 0);
    QCOMPARE(dlg->refreshes, 0);
    // A typed value is stored and clears the flag of its group.
    TEditFloat* csb = editNamed(dlg.get(), QStringLiteral("tstCSB"));
    csb->setText(QStringLiteral("641"));
    csb->Validate();
    QCOMPARE(dlg->DlgData.L[1].CCSBzb, 641.0);
    // CCSBzb belongs to group C, so only TransC goes; Aktiv and TransQ stay set.
    QCOMPARE(dlg->DlgData.L[1].Flags, quint16(FlagsBits::Aktiv | FlagsBits::TransQ));
    // A field of no group leaves the flags alone.
    editNamed(dlg.get(), QStringLiteral("tstRx"))->setText(QStringLiteral("5"));
    editNamed(dlg.get(), QStringLiteral("tstRx"))->Validate();
    QCOMPARE(dlg->DlgData.L[1].Flags, quint16(FlagsBits::Aktiv | FlagsBits::TransQ));
    // One refresh for each of the two typed stores.
    QCOMPARE(dlg->refreshes, 2);
    // While NoRefresh is set the store happens, the refresh does not.
    dlg->NoRefresh = true;
    editNamed(dlg.get(), QStringLiteral("tstQD"))->setText(QStringLiteral("7"));
    editNamed(dlg.get(), QStringLiteral("tstQD"))->Validate();
    QCOMPARE(dlg->DlgData.L[1].Flags, quint16(FlagsBits::Aktiv));
    QCOMPARE(dlg->refreshes, 2);
}

void TestInputRows::buttonsAndCombos()
{
    // Fields bound without a fixed case follow AIndex, here load case 3.
    dlg->AIndex = 3;
    auto* transQ = controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("tstTransQ"));
    transQ->click();
    QCOMPARE(dlg->DlgData.L[3].Flags, quint16(FlagsBits::TransQ));
    QCOMPARE(dlg->refreshes, 1);  // at once, as the take-over boxes do
    transQ->click();
    QCOMPARE(dlg->DlgData.L[3].Flags, quint16(0));

    // A fixed load case whatever AIndex is.
    controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("tstRM"))->click();
    QCOMPARE(dlg->DlgData.L[1].DV, quint8(DVBits::RM));
    QCOMPARE(dlg->DlgData.L[3].DV, quint8(0));

    // Upper nibble 0x50 is set so the radio is seen to keep it: (0x51 & ~0x0F) | 7 = 0x57.
    dlg->DlgData.F.RZ = 0x51;
    controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("tstGoal7"))->click();
    QCOMPARE(dlg->DlgData.F.RZ, quint8(0x57));

    auto* ct = controlNamed<QComboBox>(dlg.get(), QStringLiteral("tstCT"));
    QCOMPARE(ct->count(), 3);
    const int before = dlg->refreshes;
    // Emitted directly, as a user's choice in the list would emit it; index 2 is stored and one
    // refresh follows.
    emit ct->activated(2);
    QCOMPARE(dlg->DlgData.F.CT, quint8(2));
    QCOMPARE(dlg->refreshes, before + 1);
}

void TestInputRows::loaderRunsClicksOnlyForChangedTicks()
{
    dlg->AIndex = 2;
    dlg->DlgData.L[2].QD = 4500;
    dlg->DlgData.L[2].fRx = 0.4;
    dlg->DlgData.L[2].Flags = FlagsBits::TransQ;
    dlg->DlgData.F.RZ = 3;
    dlg->DlgData.F.CT = 1;
    dlg->DlgData.N.QNB = 7;
    {
        // Sets NoRefresh for the load and clears it when the scope ends, which is checked below.
        const NoRefreshScope noRefresh(*dlg);
        loadInputs(*dlg, host);
    }
    QCOMPARE(editNamed(dlg.get(), QStringLiteral("tstQD"))->Value(), 4500.0L);
    // 0.4 is shown as 40 because fRx is a percent row.
    QCOMPARE(static_cast<double>(editNamed(dlg.get(), QStringLiteral("tstRx"))->Value()), 40.0);
    QCOMPARE(controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("tstQNB"))->Value(), 7.0L);
    QVERIFY(controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("tstTransQ"))->isChecked());
    QVERIFY(controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("tstGoal3"))->isChecked());
    QCOMPARE(controlNamed<QComboBox>(dlg.get(), QStringLiteral("tstCT"))->currentIndex(), 1);
    // The take-over box changed its tick: its click handler ran and refreshed at once.
    QCOMPARE(dlg->refreshes, 1);
    QCOMPARE(hookCalls, 0);
    QVERIFY(!dlg->NoRefresh);
    // Unchanged ticks run nothing.
    loadInputs(*dlg, host);
    QCOMPARE(dlg->refreshes, 1);
    // An index outside the items shows no selection.
    dlg->DlgData.F.CT = 9;
    loadInputs(*dlg, host);
    QCOMPARE(controlNamed<QComboBox>(dlg.get(), QStringLiteral("tstCT"))->currentIndex(), -1);
}

// The scope's destructor runs while the exception unwinds, so NoRefresh is back to false in the
// catch.
void TestInputRows::noRefreshRestoredAfterAnException()
{
    QVERIFY(!dlg->NoRefresh);
    try {
        const NoRefreshScope noRefresh(*dlg);
        QVERIFY(dlg->NoRefresh);
        throw std::runtime_error("refresh failed");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!dlg->NoRefresh);
}

// Creates the application and runs each private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestInputRows)
#include "tst_input_rows.moc"
