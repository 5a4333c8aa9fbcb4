// Pages 0-5 of the design dialog: typed inputs and where they land, the goal
// and scope cascades, the tank-type and scraper rules, the guide values, and
// the page inspection tool on these pages.

#include "a131/design_dialog.h"
#include "tests/a131/design_dialog_double.h"
#include "a131/input_rows.h"
#include "core/calculation.h"
#include "core/clarifier.h"
#include "shell/edit_float.h"
#include "shell/help_context.h"
#include "shell/record_text_edit.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"
#include "tests/core/plant_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace velmora;

namespace {

using testing::TestDlg;

using Field = std::function<double(const TData&)>;

// The fields the table below names.
const QMap<QString, Field>& fields()
{
    // Built once on the first call as a function-local static and returned by reference. Each key
    // is a field name exactly as the data rows spell it, and each value reads that double from a
    // TData. Const QMap::operator[] returns an empty std::function for a name that is not listed,
    // and calling that throws std::bad_function_call, so a misspelt row fails loudly rather than
    // comparing against zero.
    static const QMap<QString, Field> m = {
        {"F.BDCCSBZ", [](const TData& d) { return d.F.BDCCSBZ; }},
        {"N.QNB", [](const TData& d) { return d.N.QNB; }},
        {"N.ISV", [](const TData& d) { return d.N.ISV; }},
        {"N.tE", [](const TData& d) { return d.N.tE; }},
        {"N.RV", [](const TData& d) { return d.N.RV; }},
        {"N.R2B", [](const TData& d) { return d.N.R2B; }},
        {"L0.TSAB", [](const TData& d) { return d.L[0].TSAB; }},
        {"N.dNB", [](const TData& d) { return d.N.dNB; }},
        {"N.dEB", [](const TData& d) { return d.N.dEB; }},
        {"N.HNB", [](const TData& d) { return d.N.HNB; }},
        {"N.hvNB", [](const TData& d) { return d.N.hvNB; }},
        {"N.xNB", [](const TData& d) { return d.N.xNB; }},
        {"N.dSNB", [](const TData& d) { return d.N.dSNB; }},
        {"N.lNB", [](const TData& d) { return d.N.lNB; }},
        {"N.bNB", [](const TData& d) { return d.N.bNB; }},
        {"N.HEinl", [](const TData& d) { return d.N.HEinl; }},
        {"N.lSEB", [](const TData& d) { return d.N.lSEB; }},
        {"E.taEB", [](const TData& d) { return d.E.taEB; }},
        {"E.hsEB", [](const TData& d) { return d.E.hsEB; }},
        {"E.TEB", [](const TData& d) { return d.E.TEB; }},
        {"E.Azd", [](const TData& d) { return d.E.Azd; }},
    };
    return m;
}

// Takes the text by value and swaps every '.' for the separator that TEditFloat reports, so the
// table can write "450.5" and the edit receives "450,5" when the separator is a comma.
QString local(QString text) { return text.replace(QLatin1Char('.'), TEditFloat::DecimalSeparator()); }

// The user picks item i of a list.
void choose(QComboBox* combo, int i)
{
    // setCurrentIndex alone emits currentIndexChanged but never activated, which Qt sends only for
    // a user's choice.
    combo->setCurrentIndex(i);
    // Emitting activated by hand makes the dialog run the same handler it runs when the user picks
    // the item.
    emit combo->activated(i);
}

}  // namespace

// QtTest runs each private slot in declaration order, calling init before and cleanup after every
// function and every data row, so each row starts from a fresh dialog and the fixture plant.
class TestGeneralClarifierPages : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedInputsLandInTheirFields_data();
    void typedInputsLandInTheirFields();
    void documentationTexts();
    void longTitleShowsWholeAndStaysWhole();
    void aTitleTypedOverALongerOneLeavesNothingOfItInTheFile();
    void recordTextsRefuseWhatTheFileCannotHold();
    void helpContexts();
    void goalCascade_data();
    void goalCascade();
    void goalLoaderTicksNitrification();
    void goalSetReopensAsSaved();
    void processLists();
    void scopeCascade_data();
    void scopeCascade();
    void inputModeWithoutRefresh();
    void tankTypeAndScraper_data();
    void tankTypeAndScraper();
    void funnelHasNoScraper();
    void funnelDepthNotCalculatedIsNoInputOfAnotherType();
    void sludgeIndexGuideRanges_data();
    void sludgeIndexGuideRanges();
    void clarifierLimitsAndResults();
    void stoppedClarifierNamesItsStop();
    void funnelShowsItsBoxByDepthAlone();
    void basinWithoutSurfaceOrFunnelShowsNoNegativeDepth_data();
    void basinWithoutSurfaceOrFunnelShowsNoNegativeDepth();
    void messageLinksReachTheClarifierFrames();
    void guideDepthUnderAGermanLocale();
    void announcedLimitsColourTheEdit_data();
    void announcedLimitsColourTheEdit();
    void pageshotWritesThePages();
    void pageshotRefusesABadFile();

private:
    // Mimics navigation so that a page's loader and refresher run exactly as they do when the user
    // switches to it.
    void show(int page);
    // Owned by the test object, replaced in init and released in cleanup.
    std::unique_ptr<TestDlg> dlg;
};

void TestGeneralClarifierPages::init()
{
    // A new dialog double per row, so counters, widget states and page enabling never carry over
    // from an earlier row.
    dlg = std::make_unique<TestDlg>();
    // The fixture plant is written into DlgData, the record the pages edit directly.
    dlg->DlgData = testing::makePlant();
}

void TestGeneralClarifierPages::cleanup()
{
    dlg.reset();
    // Resets the default locale because guideDepthUnderAGermanLocale switches it to German; left
    // alone, later dialogs would expect decimal commas.
    QLocale::setDefault(QLocale::c());
}

// Page k becomes the active page as the navigation makes it: loader, then refresher.
void TestGeneralClarifierPages::show(int page)
{
    // Page enabling is derived from the current data first, so a page the data has just enabled
    // can be made active.
    dlg->EnablePages();
    dlg->SetActivePage(page);
    // PageChanged then runs the active page's loader and refresher, in that order.
    dlg->PageChanged();
}

// Each row names the page, the tank type written into N.NT, the control's object name, the text
// typed in '.' notation, the key into fields(), and the value the record must then hold.
void TestGeneralClarifierPages::typedInputsLandInTheirFields_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tankType");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("stored");

    QTest::newRow("COD load") << 1 << 1 << "edBDCCSBZ" << "3600" << "F.BDCCSBZ" << 3600.0;
    QTest::newRow("clarifier inflow") << 3 << 1 << "VarQZN" << "450.5" << "N.QNB" << 450.5;
    QTest::newRow("sludge index") << 3 << 1 << "VarISV" << "120" << "N.ISV" << 120.0;
    QTest::newRow("thickening time") << 3 << 1 << "VarTE" << "2.5" << "N.tE" << 2.5;
    QTest::newRow("return ratio") << 3 << 1 << "VarRV" << "0.8" << "N.RV" << 0.8;
    QTest::newRow("solids ratio") << 3 << 1 << "VarR2B" << "0.6" << "N.R2B" << 0.6;
    QTest::newRow("tank outlet solids") << 3 << 1 << "VarTSZN" << "3.8" << "L0.TSAB" << 3.8;
    // An emptied edit stores 0 and does not keep the earlier value.
    QTest::newRow("empty stores 0") << 3 << 1 << "VarISV" << "" << "N.ISV" << 0.0;
    QTest::newRow("round diameter") << 4 << 1 << "VarDNB" << "32" << "N.dNB" << 32.0;
    QTest::newRow("round depth") << 4 << 1 << "VarHGESrund" << "4.2" << "N.HNB" << 4.2;
    QTest::newRow("round inlet") << 4 << 1 << "VarDEB" << "7" << "N.dEB" << 7.0;
    QTest::newRow("funnel diameter") << 4 << 2 << "VarDNBtr" << "18" << "N.dNB" << 18.0;
    QTest::newRow("funnel centre") << 4 << 2 << "VarDEBtr" << "3" << "N.dEB" << 3.0;
    QTest::newRow("funnel wall") << 4 << 2 << "VarHV" << "1.5" << "N.hvNB" << 1.5;
    QTest::newRow("funnel slope") << 4 << 2 << "VarXtrichter" << "1.7" << "N.xNB" << 1.7;
    QTest::newRow("funnel bottom") << 4 << 2 << "VarDS" << "0.8" << "N.dSNB" << 0.8;
    QTest::newRow("rect depth") << 4 << 3 << "VarHGESrect" << "3.8" << "N.HNB" << 3.8;
    QTest::newRow("rect length") << 4 << 3 << "VarLNB" << "60" << "N.lNB" << 60.0;
    QTest::newRow("rect width") << 4 << 3 << "VarBNB" << "12" << "N.bNB" << 12.0;
    QTest::newRow("residence time") << 5 << 1 << "VarTAEB" << "90" << "E.taEB" << 90.0;
    QTest::newRow("slot height") << 5 << 1 << "VarHSNB" << "0.4" << "E.hsEB" << 0.4;
    QTest::newRow("inlet depth") << 5 << 1 << "VarHENB" << "2.5" << "N.HEinl" << 2.5;
    QTest::newRow("water temperature") << 5 << 1 << "VarTNB" << "15" << "E.TEB" << 15.0;
    QTest::newRow("culvert") << 5 << 1 << "VarAZD" << "1.1" << "E.Azd" << 1.1;
    QTest::newRow("slot length in percent") << 5 << 1 << "VarLSNB" << "80" << "N.lSEB" << 80.0;
}

void TestGeneralClarifierPages::typedInputsLandInTheirFields()
{
    QFETCH(int, page);
    QFETCH(int, tankType);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(double, stored);

    // Set before the page is shown, because the tank type decides which geometry sheet of page 4
    // is visible; VarDNBtr, for example, only appears with type 2.
    dlg->DlgData.N.NT = static_cast<std::uint8_t>(tankType);
    // Take-over flags of the design case stay as they are: none of these inputs belongs to a group.
    dlg->DlgData.L[0].Flags |= FlagsBits::TransQ | FlagsBits::TransC | FlagsBits::TransF;
    // Taken after the take-over bits are set, so the later comparison catches any bit the input
    // sets or clears.
    const std::uint16_t flags = dlg->DlgData.L[0].Flags;
    show(page);
    // The refresh counter must rise by exactly one for the single validated input.
    const int before = dlg->refreshes;
    TEditFloat* edit = editNamed(dlg.get(), control);
    QVERIFY2(edit, qPrintable(control));
    // The control must be visible on its own page, not merely exist somewhere in the dialog.
    QVERIFY(edit->isVisibleTo(dlg->Page(page)));
    // The text is put into local notation first; Validate then commits it to the record the way
    // leaving the edit does.
    edit->setText(local(text));
    edit->Validate();
    QCOMPARE(fields()[field](dlg->DlgData), stored);
    QCOMPARE(dlg->DlgData.L[0].Flags, flags);
    QCOMPARE(dlg->refreshes, before + 1);  // the page shows the value's effect at once
}

void TestGeneralClarifierPages::documentationTexts()
{
    // The umlaut checks that non-ASCII text makes the round trip from the record into the edit.
    dlg->DlgData.F.Projekt.set("Kläranlage Nord");
    dlg->DlgData.F.Datum = 0;  // empty date: today is shown
    show(0);
    auto* bez = controlNamed<QLineEdit>(dlg.get(), QStringLiteral("edBez"));
    QCOMPARE(bez->text(), QStringLiteral("Kläranlage Nord"));
    auto* date = controlNamed<QDateEdit>(dlg.get(), QStringLiteral("edDatum"));
    // A stored date of 0 comes up as the current date.
    QCOMPARE(date->date(), QDate::currentDate());
    date->setDate(QDate(2024, 3, 1));
    // Changing the date writes encodeDate's value straight into F.Datum, with no OK needed.
    QCOMPARE(dlg->DlgData.F.Datum, encodeDate(2024, 3, 1));
    // The displayed format always carries a four-digit year.
    QVERIFY(date->displayFormat().contains(QStringLiteral("yyyy")));
    // Select-all followed by typing replaces the whole title, and the 'ß' reaches the record
    // unchanged.
    bez->selectAll();
    QTest::keyClicks(bez, QStringLiteral("Straße"));
    QCOMPARE(QString::fromStdString(dlg->DlgData.F.Projekt.get()), QStringLiteral("Straße"));
    // Typing stops at 99 characters.
    QTest::keyClicks(bez, QString(120, QLatin1Char('x')));
    // The edit and the record both stop at 99 characters; the extra 21 typed 'x' are dropped in
    // both places.
    QCOMPARE(bez->text().size(), 99);
    QCOMPARE(dlg->DlgData.F.Projekt.length(), 99u);
    // The memo only has to exist on page 0; its content is not examined here.
    QVERIFY(controlNamed(dlg.get(), QStringLiteral("Memo1")));
}

// A stored title of 255 bytes shows whole; showing it and confirming the
// dialog writes nothing back and marks nothing changed.
void TestGeneralClarifierPages::longTitleShowsWholeAndStaysWhole()
{
    // The pattern is repeated until it reaches at least 255 bytes, then cut to exactly 255, so the
    // last repetition may end mid-pattern.
    std::string bytes;
    while (bytes.size() < 255) bytes += "Kl\xe4ranlage \x80 ";  // "Kläranlage € " in Windows-1252
    bytes.resize(255);
    TData plant = testing::makePlant();
    // setRaw puts the bytes into the record as they are, with no conversion and no 99-character
    // cut.
    plant.F.Projekt.setRaw(bytes);
    dlg->Data() = plant;
    // Cleared beforehand, so a set flag afterwards can only come from showing and confirming the
    // dialog.
    dlg->DataChanges = false;
    QString shown;
    // Runs while the dialog is up: it captures the title as first shown, and its return value
    // becomes the dialog's result.
    dlg->onShow = [&shown](TestDlg& d) {
        shown = controlNamed<QLineEdit>(&d, QStringLiteral("edBez"))->text();
        return d.PressOK();
    };
    QVERIFY(dlg->Execute(mcEdit, TModuleParam(QString()), 1, 1));
    // Each of the 255 code-page bytes converts to exactly one character, so none is lost or split.
    QCOMPARE(shown.size(), 255);
    QCOMPARE(shown, QString::fromStdString(cp1252ToUtf8(bytes)));
    QVERIFY(!dlg->DataChanges);
    // The whole record must match the plant byte for byte, which proves that confirming wrote
    // nothing back.
    QVERIFY(sameBytes(dlg->Data(), plant));
    // Typing cannot lengthen it (at most 99 characters are typed) ...
    show(0);
    auto* bez = controlNamed<QLineEdit>(dlg.get(), QStringLiteral("edBez"));
    // Moves the cursor to the end without selecting, so the keystroke appends rather than
    // replaces.
    bez->end(false);
    QTest::keyClicks(bez, QStringLiteral("x"));
    // The text is already longer than the 99-character limit, so the appended 'x' is refused.
    QCOMPARE(bez->text(), shown);
    // ... but deleting from it stores the rest whole.
    QTest::keyClick(bez, Qt::Key_Backspace);
    // Backspace removes only the last character, and the remaining 254 bytes are stored raw,
    // neither re-encoded nor cut to 99.
    QCOMPARE(dlg->DlgData.F.Projekt.raw(), std::string_view(bytes).substr(0, 254));
}

// A title typed over a longer one leaves nothing of the longer one in the
// saved file; a file opened, confirmed unchanged and saved keeps every byte,
// also those a file holds after the length of its texts.
void TestGeneralClarifierPages::aTitleTypedOverALongerOneLeavesNothingOfItInTheFile()
{
    // Returns an empty array when the file cannot be opened, so the comparisons fail instead of
    // reading garbage.
    auto fileBytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // True only when the file opens and every byte is written.
    auto writeBytes = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("kurz.qde"));
    dlg->Data() = testing::makePlant();
    // Types a long title and then types "Kurz" over it, character by character.
    dlg->onShow = [](TestDlg& d) {
        d.Show(0);
        auto* bez = controlNamed<QLineEdit>(&d, QStringLiteral("edBez"));
        auto type = [bez](const QString& text) {
            bez->selectAll();
            // Each character is sent as a key event carrying its text, so it passes through the
            // edit's own key handling just as typing does.
            for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, bez, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        };
        type(QStringLiteral("Kläranlage Oberes Tal, Vertragsnummer 4711-0815 Kunde Zweckverband Nord"));
        // If the long title never reached the record, the dialog is rejected rather than
        // confirmed, and nothing after this can pass on a title that was never long.
        if (d.DlgData.F.Projekt.get().find("4711-0815") == std::string::npos) return int(QDialog::Rejected);
        type(QStringLiteral("Kurz"));
        return d.PressOK();
    };
    QVERIFY(dlg->Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QVERIFY(dlg->Execute(mcSaveData, TModuleParam(file), 0, 0));
    const QByteArray saved = fileBytes(file);
    // The saved file is exactly the size of one record.
    QCOMPARE(saved.size(), qsizetype(kDataSize));
    // A length byte of 4 followed by the four characters of "Kurz".
    QCOMPARE(saved.mid(8, 5), QByteArray("\x04Kurz"));
    // The remaining 251 bytes of the title's slot (1 length byte + 4 characters + 251 = 256) are
    // all zero.
    QCOMPARE(saved.mid(13, 251), QByteArray(251, '\0'));
    // No trace of the longer title is left anywhere in the file.
    QVERIFY(!saved.contains("4711-0815"));

    // Earlier texts after the length of every text, as an older file may hold them.
    QByteArray old = saved;
    // File offsets of every text of the record: two in F, two in A, and the name and text of each
    // load case.
    std::vector<std::size_t> texts = {offsetof(TData, F) + offsetof(TFData, Projekt),
                                      offsetof(TData, F) + offsetof(TFData, Bearbeiter),
                                      offsetof(TData, A) + offsetof(TAData, BelHerst),
                                      offsetof(TData, A) + offsetof(TAData, BelName)};
    for (int k = 0; k < kLoadCaseCount; ++k)
        for (std::size_t field : {offsetof(TLData, Bezeichn), offsetof(TLData, Text)}) texts.push_back(loadCaseOffset(k) + field);
    // Bytes above 127 are written as escapes so the pattern stays a byte string.
    const QByteArray earlier("fr\xfchere Angaben 4711-0815 ");
    for (std::size_t at : texts)
        for (std::size_t i = at + 1 + static_cast<unsigned char>(old[qsizetype(at)]), j = 0; i < at + 256; ++i, ++j)
            old[qsizetype(i)] = earlier[qsizetype(j) % earlier.size()];
    const QString oldFile = dir.filePath(QStringLiteral("alt.qde"));
    const QString again = dir.filePath(QStringLiteral("wieder.qde"));
    QVERIFY(writeBytes(oldFile, old));
    // A separate dialog that reads the prepared file, so nothing of the first dialog's state can
    // mask a loss.
    TestDlg reopened;
    QVERIFY(reopened.Execute(mcReadData, TModuleParam(oldFile), 0, 0));
    // Confirms without touching anything.
    reopened.onShow = [](TestDlg& d) { return d.PressOK(); };
    QVERIFY(reopened.Execute(mcEdit, TModuleParam(QString()), 1, 1));
    QVERIFY(reopened.Execute(mcSaveData, TModuleParam(again), 0, 0));
    // Saving again must reproduce the prepared file exactly, including the filler behind every
    // text.
    QCOMPARE(fileBytes(again), old);
}

// Texts of the record are Windows-1252 in the file: a character the code page
// cannot hold is refused as it is typed or pasted, and a hint says so.
void TestGeneralClarifierPages::recordTextsRefuseWhatTheFileCannotHold()
{
    show(0);
    // edBearb is a TRecordTextEdit, the edit that checks each character against the file's code
    // page.
    auto* edit = controlNamed<TRecordTextEdit>(dlg.get(), QStringLiteral("edBearb"));
    QVERIFY(edit);
    edit->clear();
    // Each character is sent as its own key event, so every one is checked on its own.
    for (QChar ch : QStringLiteral("Łódź €"))
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    // "Ł" and "ź" are refused while "ó", "d", the space and "€" are kept, which gives "ód €".
    QCOMPARE(edit->text(), QStringLiteral("ód €"));
    // The hint names the refused character in quotation marks.
    QVERIFY(edit->LastHint().contains(QStringLiteral("„ź“")));
    // The record holds one code-page byte per kept character, four in all.
    QCOMPARE(dlg->DlgData.F.Bearbeiter.raw(), std::string_view("\xf3" "d \x80"));
    // Pasted text is checked the same way as typed text.
    QGuiApplication::clipboard()->setText(QStringLiteral(" Łukasz\tWęgrzyn"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The tab becomes a space, and "Ł" and "ę" are dropped from the paste.
    QCOMPARE(edit->text(), QStringLiteral("ód € ukasz Wgrzyn"));
    // The hint after a paste names every character the paste refused, here both of them.
    QVERIFY(edit->LastHint().contains(QStringLiteral("„Łę“")));
    QCOMPARE(QString::fromStdString(dlg->DlgData.F.Bearbeiter.get()), edit->text());
    // The title edit is the same checking class, so the title is held to the same rule.
    QVERIFY(qobject_cast<TRecordTextEdit*>(controlNamed(dlg.get(), QStringLiteral("edBez"))));
}

void TestGeneralClarifierPages::helpContexts()
{
    // Each pair is a control's object name and the help context it must carry; several controls
    // share a context, and two of the entries are whole pages.
    const QList<QPair<const char*, int>> expected = {
        {"edBez", 1111}, {"edBearb", 1112}, {"edDatum", 1113}, {"Memo1", 1120}, {"edBDCCSBZ", 1211},
        {"pnlZiele", 1220}, {"pnlElemente", 1330}, {"pnlUmfang", 1330}, {"pnlEingabemodus", 1120},
        {"pnlLastfaelle", 1330}, {"VarQZN", 1922}, {"VarISV", 1811}, {"VarTE", 1812}, {"VarRV", 1821},
        {"VarR2B", 1822}, {"VarTSZN", 1832}, {"edARund", 1911}, {"VarDNB", 1912}, {"VarDEB", 1912},
        {"stH1Rund", 1901}, {"stH23Rund", 1903}, {"stH4Rund", 1904}, {"edATricht", 1921}, {"VarDNBtr", 1922},
        {"VarDEBtr", 1923}, {"VarHV", 1924}, {"VarXtrichter", 1925}, {"VarDS", 1926}, {"edARect", 1931},
        {"VarHGESrect", 1934}, {"VarLNB", 1933}, {"VarBNB", 1932}, {"stH23Rect", 1902}, {"VarTAEB", 2111},
        {"VarHSNB", 2122}, {"Page03", 1800}, {"Page05", 2100},
    };
    for (const auto& [name, context] : expected) {
        // Controls are found and checked across all pages without any page having been shown.
        QWidget* w = controlNamed(dlg.get(), QString::fromLatin1(name));
        QVERIFY2(w, name);
        QCOMPARE(helpContextOf(w), context);
    }
}

// Columns: the starting goal bits, the boxes clicked, the goal bits expected afterwards, the goal
// lists and boxes that must be visible, and whether pages 10 and 11 are enabled.
void TestGeneralClarifierPages::goalCascade_data()
{
    QTest::addColumn<int>("rz");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("rzAfter");
    QTest::addColumn<QString>("shown");  // lists and boxes visible afterwards
    QTest::addColumn<bool>("lowestTemperaturePages");

    QTest::newRow("denitrification ticks nitrification") << 0x01 << QStringList{"chkDeni"} << 0x13
                                                         << "cbxNUew,cbxDV,cbxCT" << true;
    QTest::newRow("stabilisation ticks nitrification") << 0x01 << QStringList{"chkStab"} << 0x07
                                                       << "cbxNUew,chkNachStab" << false;
    // Denitrification and stabilisation include nitrification: unticking it unticks them.
    QTest::newRow("nitrification off unticks denitrification") << 0x13 << QStringList{"chkNitri"} << 0x01 << ""
                                                               << false;
    QTest::newRow("nitrification off unticks stabilisation") << 0x17 << QStringList{"chkNitri"} << 0x01 << ""
                                                             << false;
    QTest::newRow("precipitation") << 0x03 << QStringList{"chkFaell"} << 0x43 << "cbxNUew,cbxFM" << true;
    QTest::newRow("stabilisation off again") << 0x07 << QStringList{"chkStab"} << 0x03 << "cbxNUew" << true;
    QTest::newRow("carbon removal only") << 0x03 << QStringList{"chkNitri"} << 0x01 << "" << false;
}

void TestGeneralClarifierPages::goalCascade()
{
    QFETCH(int, rz);
    QFETCH(QStringList, clicks);
    QFETCH(int, rzAfter);
    QFETCH(QString, shown);
    QFETCH(bool, lowestTemperaturePages);

    dlg->DlgData.F.RZ = static_cast<std::uint8_t>(rz);
    // FS is cleared in every load case, so the last check can tell whether the click itself set
    // it.
    for (TLData& l : dlg->DlgData.L) l.FS = 0;
    show(1);
    for (const QString& name : clicks) controlNamed<QAbstractButton>(dlg.get(), name)->click();
    QCOMPARE(int(dlg->DlgData.F.RZ), rzAfter);
    const QStringList visible = shown.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Each of the five controls must be visible exactly when the row lists it; isHidden reads the
    // widget's own flag, not its page's.
    for (const char* name : {"cbxNUew", "cbxDV", "cbxCT", "cbxFM", "chkNachStab"})
        QCOMPARE(!controlNamed(dlg.get(), QString::fromLatin1(name))->isHidden(),
                 visible.contains(QString::fromLatin1(name)));
    // Pages 10 and 11 are enabled or disabled together, as the row's goal decides.
    QCOMPARE(dlg->IsPageEnabled(10), lowestTemperaturePages);
    QCOMPARE(dlg->IsPageEnabled(11), lowestTemperaturePages);
    const bool precipitation = rzAfter & RZBits::FS;
    // Each load case carries FS only when the goal ends with FS and the row clicked "chkFaell"; a
    // goal that already held FS without that click leaves the cleared flags at 0.
    for (const TLData& l : dlg->DlgData.L) QCOMPARE(l.FS == FSBits::FS, precipitation && clicks.contains("chkFaell"));
}

void TestGeneralClarifierPages::goalLoaderTicksNitrification()
{
    // A stored goal with denitrification but without nitrification, carbon bit clear.
    dlg->DlgData.F.RZ = RZBits::DN;
    show(1);
    // Page 1's loader adds the carbon bit and nitrification to a stored denitrification goal.
    QCOMPARE(int(dlg->DlgData.F.RZ), RZBits::KA | RZBits::NI | RZBits::DN);
    // Loaded again while "Denitrifikation" is ticked from the visit before: NI
    // is set all the same, and nothing of the goal is lost.
    dlg->DlgData.F.RZ = RZBits::DN;
    // The second load runs while the box is still ticked from the first visit, and it must give
    // the same bits.
    show(1);
    QCOMPARE(int(dlg->DlgData.F.RZ), RZBits::KA | RZBits::NI | RZBits::DN);
    dlg->DlgData.F.RZ = RZBits::AST | RZBits::DN;
    show(1);
    // The AST bit survives the loader together with DN.
    QCOMPARE(int(dlg->DlgData.F.RZ), RZBits::KA | RZBits::NI | RZBits::AST | RZBits::DN);
    for (const char* name : {"chkNitri", "chkDeni", "chkStab"})
        QVERIFY(controlNamed<QAbstractButton>(dlg.get(), QString::fromLatin1(name))->isChecked());
    // A changed precipitation tick brings the flags of all load cases along.
    dlg->DlgData.F.RZ = RZBits::KA | RZBits::FS;
    for (TLData& l : dlg->DlgData.L) l.FS = 0;
    show(1);
    for (const TLData& l : dlg->DlgData.L) QCOMPARE(l.FS, FSBits::FS);
}

// Unticking "Nitrifikation" unticks "Denitrifikation": OK stores the goal set
// the pages showed, and the file reopens showing the same.
void TestGeneralClarifierPages::goalSetReopensAsSaved()
{
    // What the goal decides on the pages: the goal boxes, the lowest-temperature
    // case, the nitrogen balance panel of page 7, the denitrification panels and
    // shares of the oxygen-demand cases.
    auto shown = [](TestDlg& d) {
        QStringList out;
        auto box = [&d](const char* name) { return controlNamed<QAbstractButton>(&d, QString::fromLatin1(name)); };
        // Pages are enabled from the data first, so the IsPageEnabled checks below see the current
        // goal.
        d.EnablePages();
        d.Show(1);
        for (const char* name : {"chkNitri", "chkDeni", "chkStab"})
            out << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(box(name)->isChecked());
        d.Show(2);
        out << QStringLiteral("chkL1=%1,%2").arg(box("chkL1")->isChecked()).arg(box("chkL1")->isEnabled());
        out << QStringLiteral("case1=%1").arg(hasBit(d.DlgData.L[1].Flags, FlagsBits::Aktiv));
        d.Show(7);
        out << QStringLiteral("nbNBilanz=%1").arg(controlNamed<QStackedWidget>(&d, QStringLiteral("nbNBilanz"))->currentIndex());
        for (const auto& [page, frame] : {std::pair{15, "VarVDV2"}, {17, "VarVdV4"}, {19, "VarVDV5"}}) {
            // A disabled page is left out, so the list's length depends on the goal as well.
            if (!d.IsPageEnabled(page)) continue;
            d.Show(page);
            auto* vdv = controlNamed<TVarFrame3>(&d, QString::fromLatin1(frame));
            out << QStringLiteral("%1=%2,%3").arg(QLatin1String(frame)).arg(vdv->isVisibleTo(d.Page(page))).arg(vdv->Edit->text());
        }
        return out;
    };

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("ziele.qde"));
    TData plant = testing::makePlant();
    // Calculated first, so the record holds results just as a saved file would.
    CalculateAll(plant);
    dlg->Data() = plant;
    QStringList atOK;
    bool deniTicked = false;
    // Remembers whether "Denitrifikation" was ticked, unticks "Nitrifikation", takes the snapshot
    // and confirms.
    dlg->onShow = [&](TestDlg& d) {
        d.Show(1);
        deniTicked = controlNamed<QAbstractButton>(&d, QStringLiteral("chkDeni"))->isChecked();
        controlNamed<QAbstractButton>(&d, QStringLiteral("chkNitri"))->click();
        atOK = shown(d);
        return d.PressOK();
    };
    QVERIFY(dlg->Execute(mcEdit, TModuleParam(QString()), 1, 1));
    // Proves the click had a ticked denitrification to untick.
    QVERIFY(deniTicked);
    // The first three entries are the three goal boxes, all unticked after the click.
    QCOMPARE(atOK.mid(0, 3), (QStringList{"chkNitri=0", "chkDeni=0", "chkStab=0"}));
    const TData saved = dlg->Data();
    // Only the carbon and precipitation bits remain in the confirmed goal.
    QCOMPARE(int(saved.F.RZ), RZBits::KA | RZBits::FS);
    QVERIFY(dlg->Execute(mcSaveData, TModuleParam(file), 0, 0));

    TestDlg reopened;
    QVERIFY(reopened.Execute(mcReadData, TModuleParam(file), 0, 0));
    // On a mismatch the message lists the offsets where the two records differ.
    QVERIFY2(sameBytes(reopened.Data(), saved), qPrintable(testing::diffOffsets(reopened.Data(), saved)));
    QStringList atReopen;
    TData visited;
    // Rejects, so the look at the pages cannot write anything back; visited keeps DlgData as it
    // stood after the pages were shown.
    reopened.onShow = [&](TestDlg& d) {
        atReopen = shown(d);
        visited = d.DlgData;
        return int(QDialog::Rejected);
    };
    reopened.Execute(mcEdit, TModuleParam(QString()), 1, 1);
    QCOMPARE(atReopen, atOK);
    // Looking at the pages changes nothing of the goal set or the load cases.
    QCOMPARE(int(visited.F.RZ), int(saved.F.RZ));
    for (int k = 0; k < kLoadCaseCount; ++k) {
        QCOMPARE(visited.L[k].Flags, saved.L[k].Flags);
        QCOMPARE(visited.L[k].VdV, saved.L[k].VdV);
    }
    // Neither reading the file nor showing its pages may raise a message.
    QVERIFY(reopened.messages.isEmpty());
}

void TestGeneralClarifierPages::processLists()
{
    // With this goal cbxDV is shown, as the goalCascade rows show.
    dlg->DlgData.F.RZ = 0x13;
    show(1);
    auto* dv = controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxDV"));
    // Every case gets item 1 with the RM bit set; choosing item 2 must rewrite every case and keep
    // the RM bit.
    for (TLData& l : dlg->DlgData.L) l.DV = DVBits::RM | 1;
    choose(dv, 2);
    for (const TLData& l : dlg->DlgData.L) QCOMPARE(l.DV, quint8(DVBits::RM | 2));
    // Item 2 also sets the stage count to 3.
    QCOMPARE(dlg->DlgData.F.nKask, 3.0);
    show(1);
    QCOMPARE(dv->currentIndex(), 2);
    choose(dv, 3);
    // Item 3 leaves the stage count at 3.
    QCOMPARE(dlg->DlgData.F.nKask, 3.0);
    // A damaged stage count gives no selection and no undefined behaviour.
    for (TLData& l : dlg->DlgData.L) l.DV = 2;
    // 1e300 lies outside any integer range, so converting it to an index unchecked would be
    // undefined behaviour in C++.
    dlg->DlgData.F.nKask = 1e300;
    show(1);
    QCOMPARE(dv->currentIndex(), 2);
    dlg->DlgData.F.nKask = -5;
    show(1);
    // A negative stage count leaves the list with no selection.
    QCOMPARE(dv->currentIndex(), -1);

    auto* nuew = controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxNUew"));
    choose(nuew, 2);
    // Item 2 stores 5.0.
    QCOMPARE(dlg->DlgData.F.SNH4uew, 5.0);
    dlg->DlgData.F.SNH4uew = 7;  // no item: the selection stays
    show(1);
    QCOMPARE(nuew->currentIndex(), 2);

    auto* fm = controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxFM"));
    // Item 1 stores FT 2, and FT 0 matches no item, so the list is left with no selection.
    choose(fm, 1);
    QCOMPARE(dlg->DlgData.F.FT, quint8(2));
    dlg->DlgData.F.FT = 0;
    show(1);
    QCOMPARE(fm->currentIndex(), -1);

    // The carbon source and three of the process elements change the data without a refresh.
    const int before = dlg->refreshes;
    choose(controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxCT")), 3);
    QCOMPARE(dlg->DlgData.F.CT, quint8(3));
    for (const char* name : {"chkAnaerobB", "chkSelektor", "chkNachStab"})
        controlNamed<QAbstractButton>(dlg.get(), QString::fromLatin1(name))->click();
    // Each click toggles its bit, so the three bits end as the fixture's bits XOR all three; a bit
    // the fixture had set ends up cleared.
    QCOMPARE(int(dlg->DlgData.F.VE & (VEBits::MB | VEBits::AS | VEBits::NS)),
             int(VEBits::MB | VEBits::AS | VEBits::NS) ^ int(testing::makePlant().F.VE & (VEBits::MB | VEBits::AS | VEBits::NS)));
    QCOMPARE(dlg->refreshes, before);
}

void TestGeneralClarifierPages::scopeCascade_data()
{
    // Columns: scope bits before, goal bits, boxes clicked on page 2, scope bits after, digits of
    // the active load cases, boxes disabled afterwards, and the last page of the navigation.
    QTest::addColumn<int>("modus");
    QTest::addColumn<int>("rz");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("modusAfter");
    QTest::addColumn<QString>("activeCases");  // digits of the active load cases
    QTest::addColumn<QString>("disabled");     // boxes disabled afterwards
    QTest::addColumn<int>("lastPage");

    const int all = ModusBits::NK | ModusBits::BB | ModusBits::BL;
    QTest::newRow("everything, nitrification") << all << 0x13 << QStringList{} << all << "0123456" << "" << 26;
    QTest::newRow("clarifier off") << all << 0x13 << QStringList{"chkNK"} << (all & ~ModusBits::NK) << "123456"
                                   << "chkBB" << 26;
    QTest::newRow("tank off") << all << 0x13 << QStringList{"chkBB"} << (all & ~ModusBits::BB) << ""
                              << "chkL1,chkL2,chkL3,chkAS,chkL4,chkL5,chkL6" << 25;
    QTest::newRow("aeration off") << all << 0x13 << QStringList{"chkAS"} << (all & ~ModusBits::BL) << "0123"
                                  << "chkL4,chkL5,chkL6" << 26;
    QTest::newRow("case 1 follows the goal, not its box") << all << 0x03 << QStringList{"chkL1"} << all
                                                          << "0123456" << "chkL1" << 26;
    QTest::newRow("stabilisation has no case 1") << all << 0x07 << QStringList{} << all << "023456" << "chkL1" << 26;
    QTest::newRow("case 2 off") << all << 0x13 << QStringList{"chkL2"} << all << "013456" << "" << 26;
    QTest::newRow("case 6 off") << all << 0x13 << QStringList{"chkL6"} << all << "012345" << "" << 26;
}

void TestGeneralClarifierPages::scopeCascade()
{
    QFETCH(int, modus);
    QFETCH(int, rz);
    QFETCH(QStringList, clicks);
    QFETCH(int, modusAfter);
    QFETCH(QString, activeCases);
    QFETCH(QString, disabled);
    QFETCH(int, lastPage);

    dlg->DlgData.F.Modus = static_cast<std::uint8_t>(modus);
    dlg->DlgData.F.RZ = static_cast<std::uint8_t>(rz);
    // Page 1's loader runs before page 2's, just as navigation orders them.
    show(1);  // the goal boxes as the user left them
    show(2);
    for (const QString& name : clicks) controlNamed<QAbstractButton>(dlg.get(), name)->click();
    QCOMPARE(int(dlg->DlgData.F.Modus), modusAfter);
    QString active;
    for (int k = 0; k < kLoadCaseCount; ++k)
        if (hasBit(dlg->DlgData.L[k].Flags, FlagsBits::Aktiv)) active += QString::number(k);
    QCOMPARE(active, activeCases);
    const QStringList off = disabled.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Each of the eight boxes must be disabled exactly when the row lists it.
    for (const char* name : {"chkBB", "chkAS", "chkL1", "chkL2", "chkL3", "chkL4", "chkL5", "chkL6"})
        QCOMPARE(!controlNamed(dlg.get(), QString::fromLatin1(name))->isEnabled(), off.contains(QString::fromLatin1(name)));
    // Switching the tank off leaves 25 as the last page instead of 26.
    QCOMPARE(dlg->LastActivePage, lastPage);
    // Clearing the clarifier keeps the tank's tick and bit.
    if (clicks.contains("chkNK")) QVERIFY(controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("chkBB"))->isChecked());
}

void TestGeneralClarifierPages::inputModeWithoutRefresh()
{
    show(2);
    // The fixture starts in concentration mode.
    QVERIFY(controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("rbKonz"))->isChecked());
    for (TLData& l : dlg->DlgData.L) l.Flags |= 0x0100;  // bits 8-15 carry nothing
    const int before = dlg->refreshes;
    controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("rbFracht"))->click();
    // The click sets Fracht in every case, not only the design case.
    for (const TLData& l : dlg->DlgData.L) QVERIFY(hasBit(l.Flags, FlagsBits::Fracht));
    QCOMPARE(dlg->refreshes, before);
    // FMode is still false right after the click.
    QVERIFY(!dlg->FMode);  // follows at the next page change
    controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("rbKonz"))->click();
    // The mask 0xFF80 also covers the 0x0100 bit set above, so returning to concentrations clears
    // it along with Fracht.
    for (const TLData& l : dlg->DlgData.L) QCOMPARE(l.Flags & 0xFF80, 0);
    // The loader selects by the design case's mode and brings all cases along.
    dlg->DlgData.L[0].Flags |= FlagsBits::Fracht;
    show(2);
    // The loader switches FMode on from the design case's flag alone.
    QVERIFY(dlg->FMode);
    QVERIFY(controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("rbFracht"))->isChecked());
    for (const TLData& l : dlg->DlgData.L) QVERIFY(hasBit(l.Flags, FlagsBits::Fracht));
}

void TestGeneralClarifierPages::tankTypeAndScraper_data()
{
    // Columns: the stored tank type and scraper, the cbxNT item chosen, the scraper expected
    // afterwards, the number of cbxRT items, and kFlow.
    QTest::addColumn<int>("tank");
    QTest::addColumn<int>("scraper");
    QTest::addColumn<int>("chosenTank");  // item of cbxNT
    QTest::addColumn<int>("scraperAfter");
    QTest::addColumn<int>("items");
    QTest::addColumn<double>("kFlow");

    QTest::newRow("round, blade -> rectangular keeps blade") << 1 << 2 << 2 << 2 << 3 << 0.0;
    QTest::newRow("rectangular, belt -> round takes suction") << 3 << 3 << 0 << 1 << 2 << 0.0;
    QTest::newRow("round -> funnel has none") << 1 << 1 << 1 << 0 << 0 << 1.0;
    QTest::newRow("funnel -> round takes suction") << 2 << 0 << 0 << 1 << 2 << 0.0;
}

void TestGeneralClarifierPages::tankTypeAndScraper()
{
    QFETCH(int, tank);
    QFETCH(int, scraper);
    QFETCH(int, chosenTank);
    QFETCH(int, scraperAfter);
    QFETCH(int, items);
    QFETCH(double, kFlow);

    dlg->DlgData.N.NT = static_cast<std::uint8_t>(tank);
    dlg->DlgData.R.RT = static_cast<std::uint8_t>(scraper);
    show(3);
    auto* rt = controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxRT"));
    choose(controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxNT")), chosenTank);
    // Item i stores tank type i + 1, so item 2 stores 3.
    QCOMPARE(int(dlg->DlgData.N.NT), chosenTank + 1);
    QCOMPARE(int(dlg->DlgData.R.RT), scraperAfter);
    // kFlow is 1 only with the funnel row.
    QCOMPARE(dlg->DlgData.N.kFlow, kFlow);
    QCOMPARE(rt->count(), items);
    QCOMPARE(rt->isHidden(), items == 0);
    // Scraper 0, the funnel's, maps to index -1, no selection; otherwise the item is one below the
    // scraper.
    QCOMPARE(rt->currentIndex(), scraperAfter - 1);
    if (items == 3) QCOMPARE(rt->itemText(2), QStringLiteral("Bandräumer"));
}

void TestGeneralClarifierPages::funnelHasNoScraper()
{
    show(3);
    auto* r2b = controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("VarR2B"));
    // The guide text carries a trailing newline, and its lower guide value is 0.5.
    QCOMPARE(r2b->Hinweis(), QStringLiteral("Richtwert: 0,5 - 0,7\n"));
    QCOMPARE(r2b->Edit->ValueLo(), 0.5L);
    choose(controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxNT")), 1);
    // The funnel takes scraper 0.
    QCOMPARE(int(dlg->DlgData.R.RT), 0);
    // The guide of the ratio follows the scraper at once, colour included.
    QCOMPARE(r2b->Hinweis(), QStringLiteral("Richtwert: 1\n"));
    QCOMPARE(r2b->Edit->ValueLo(), 0.0L);
    // 0.3 keeps the standard colour while the lower guide value is 0.
    r2b->SetValue(0.3L);
    QCOMPARE(r2b->Edit->Color(), r2b->Edit->StdColor());
    choose(controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxNT")), 0);
    QCOMPARE(int(dlg->DlgData.R.RT), 1);
    QCOMPARE(r2b->Hinweis(), QStringLiteral("Richtwert: 0,5 - 0,7\n"));
    // Back on round with the suction scraper, 0.3 lies below 0.5 and turns yellow at once, without
    // any new input.
    QCOMPARE(r2b->Edit->Color(), QColor(255, 255, 0));
    // The scraper list chosen by the user.
    choose(controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxNT")), 2);
    choose(controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxRT")), 2);
    // Item 2 of the rectangular list stores scraper 3.
    QCOMPARE(int(dlg->DlgData.R.RT), 3);
    // Page 4 shows the sheet of the tank type.
    show(4);
    // tsRectB is the sheet of the rectangular type chosen above.
    QCOMPARE(controlNamed<QStackedWidget>(dlg.get(), QStringLiteral("pcNBGeometrie"))->currentWidget()->objectName(),
             QStringLiteral("tsRectB"));
}

void TestGeneralClarifierPages::funnelDepthNotCalculatedIsNoInputOfAnotherType()
{
    // A funnel basin too large to calculate leaves its depth and inlet depth
    // not calculated; chosen as another type, they are inputs of 0, never a
    // non-number.
    show(3);
    choose(controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxNT")), 1);
    // A diameter this large makes the funnel formulas give NaN.
    dlg->DlgData.N.dNB = 1e120;
    // Calculated directly, so the NaN depths are in the record before the type changes.
    CalcSecondaryClarifier(dlg->DlgData, 0);
    QVERIFY(std::isnan(dlg->DlgData.N.HNB) && std::isnan(dlg->DlgData.N.HEinl));
    choose(controlNamed<QComboBox>(dlg.get(), QStringLiteral("cbxNT")), 0);
    // Switching type turns the NaN depth and inlet depth into inputs of 0.
    QCOMPARE(dlg->DlgData.N.HNB, 0.0);
    QCOMPARE(dlg->DlgData.N.HEinl, 0.0);
}

void TestGeneralClarifierPages::sludgeIndexGuideRanges_data()
{
    // Columns: the goal bits, whether "rbGU" is clicked, the expected guide text, and its two
    // limits.
    QTest::addColumn<int>("rz");
    QTest::addColumn<bool>("unfavourable");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::newRow("plain, favourable") << 0x13 << false << "Richtwert: 100..150 l/kg" << 100.0 << 150.0;
    QTest::newRow("plain, unfavourable") << 0x13 << true << "Richtwert: 120..180 l/kg" << 120.0 << 180.0;
    QTest::newRow("stabilised, favourable") << 0x07 << false << "Richtwert: 75..120 l/kg" << 75.0 << 120.0;
    QTest::newRow("stabilised, unfavourable") << 0x07 << true << "Richtwert: 100..150 l/kg" << 100.0 << 150.0;
}

void TestGeneralClarifierPages::sludgeIndexGuideRanges()
{
    QFETCH(int, rz);
    QFETCH(bool, unfavourable);
    QFETCH(QString, hint);
    QFETCH(double, lo);
    QFETCH(double, hi);
    dlg->DlgData.F.RZ = static_cast<std::uint8_t>(rz);
    // Starts from GE 0; clicking "rbGU" must store 1.
    dlg->DlgData.F.GE = 0;
    show(3);
    // Clicking the influence renews the range at once.
    if (unfavourable) controlNamed<QAbstractButton>(dlg.get(), QStringLiteral("rbGU"))->click();
    QCOMPARE(int(dlg->DlgData.F.GE), unfavourable ? 1 : 0);
    auto* isv = controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("VarISV"));
    QCOMPARE(isv->Hinweis(), hint + QLatin1Char('\n'));
    // The edit's guide limits are the same numbers the hint announces.
    QCOMPARE(double(isv->Edit->ValueLo()), lo);
    QCOMPARE(double(isv->Edit->ValueHi()), hi);
}

void TestGeneralClarifierPages::clarifierLimitsAndResults()
{
    show(3);
    // An independently calculated copy of the record supplies the permissible return ratio.
    TData expect = dlg->DlgData;
    CalcSecondaryClarifier(expect, 0);
    auto* rv = controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("VarRV"));
    // The edit's maximum is that ratio rounded to two decimals, so 0.8765 gives 0.88.
    QCOMPARE(double(rv->Edit->ValueMax()), std::round(expect.N._RV * 100) / 100);
    // A return ratio above the permissible one is red.
    rv->Edit->setText(local(QString::number(expect.N._RV * 1.1)));
    rv->Edit->Validate();
    QCOMPARE(rv->Edit->Color(), QColor(Qt::red));

    show(4);
    auto* deb = controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("VarDEB"));
    // The inlet structure's diameter is named as the print names it.
    QCOMPARE(deb->FBezeichnung->HTMLText(), QStringLiteral("Durchmesser des Einlaufbauwerks d<SUB>EB</SUB>\n"));
    // The hint is visible only while E._dEB is positive.
    QCOMPARE(deb->FHinweis->isHidden(), !(dlg->DlgData.E._dEB > 0));
    QVERIFY(controlNamed<QLabel>(dlg.get(), QStringLiteral("stH1Rund"))->text().endsWith(QStringLiteral(" m")));
    // The depth message box is visible on page 4 with the fixture's data.
    QVERIFY(dlg->MsgBoxNBTiefe0->isVisibleTo(dlg->Page(4)));
    // The spin box starts at 2, and a new value is stored in N.a as a double straight away.
    QCOMPARE(controlNamed<QSpinBox>(dlg.get(), QStringLiteral("edARund"))->value(), 2);
    controlNamed<QSpinBox>(dlg.get(), QStringLiteral("edARund"))->setValue(3);
    QCOMPARE(dlg->DlgData.N.a, 3.0);

    show(5);
    auto* lde = controlNamed<THtmlLabel>(dlg.get(), QStringLiteral("lb_LDE"));
    QCOMPARE(lde->HTMLText(), QStringLiteral("Erf. Durchmesser des Einlaufbauwerks\n"));
    QVERIFY(!controlNamed<QLabel>(dlg.get(), QStringLiteral("st_VEB"))->text().isEmpty());
    QVERIFY(dlg->MsgBoxEinlauf->isVisibleTo(dlg->Page(5)));
    // Tank type 3 turns the label from a diameter into a length on the next visit to the page.
    dlg->DlgData.N.NT = 3;
    show(5);
    QCOMPARE(lde->HTMLText(), QStringLiteral("Erf. Länge des Einlaufbauwerks\n"));
}

// A return sludge ratio of -1 stops the clarifier before any result: each of
// its pages names the stop in its message panel, shows "-" for its results
// and colours no edit by a limit that was not calculated.
void TestGeneralClarifierPages::stoppedClarifierNamesItsStop()
{
    const QString stop = QStringLiteral("Nachklärung: Berechnung abgebrochen \u2013 Rücklaufverhältnis RV = -1");
    dlg->DlgData.N.RV = -1;
    show(3);
    // On failure the whole panel text is printed.
    QVERIFY2(dlg->MsgRSTS->HTMLText().contains(stop), qPrintable(dlg->MsgRSTS->HTMLText()));
    // The stop is named exactly once, not once for each refresh.
    QCOMPARE(dlg->MsgRSTS->HTMLText().count(stop), 1);
    auto* rv = controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("VarRV"));
    // With no calculated limit the edit is neither red nor yellow.
    QVERIFY(rv->Edit->Color() != QColor(Qt::red) && rv->Edit->Color() != QColor(Qt::yellow));
    // The permissible ratio stays NaN after the stop.
    QVERIFY(std::isnan(dlg->DlgData.N._RV));

    show(4);
    QVERIFY2(dlg->MsgNBTiefe0->HTMLText().contains(stop), qPrintable(dlg->MsgNBTiefe0->HTMLText()));
    // The zone result shows as "- m" instead of a number.
    QCOMPARE(controlNamed<QLabel>(dlg.get(), QStringLiteral("stH1Rund"))->text().trimmed(), QStringLiteral("- m"));
    auto* depth = controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("VarHGESrund"));
    QVERIFY(depth->Edit->Color() != QColor(Qt::red) && depth->Edit->Color() != QColor(Qt::yellow));

    show(5);
    QVERIFY2(dlg->MsgEinlauf->HTMLText().contains(stop), qPrintable(dlg->MsgEinlauf->HTMLText()));
    QCOMPARE(controlNamed<QLabel>(dlg.get(), QStringLiteral("st_VEB"))->text().trimmed(), QStringLiteral("-"));

    // Mended, the pages name no stop.
    dlg->DlgData.N.RV = 0.75;
    show(3);
    // Once the ratio is valid, the next load of page 3 drops the stop from its panel.
    QVERIFY(!dlg->MsgRSTS->HTMLText().contains(QStringLiteral("abgebrochen")));
}

void TestGeneralClarifierPages::funnelShowsItsBoxByDepthAlone()
{
    TData& d = dlg->DlgData;
    // A funnel with a 20 m depth and a slope of 2.0; only the slope is changed later.
    d.N.NT = 2;
    d.N.dNB = 16;
    d.N.dEB = 8;
    d.N.hvNB = 6;
    d.N.dSNB = 0.8;
    d.N.xNB = 2.0;
    d.N.HNB = 20;
    show(4);
    // The surface topic would have messages; the funnel asks for the depth only.
    QVERIFY(!dlg->MsgBoxNBTiefe1->isVisibleTo(dlg->Page(4)));
    d.N.xNB = 1.0;  // slope too low
    // RefreshPage alone, with no page change, makes the box appear for the lower slope.
    dlg->RefreshPage();
    QVERIFY(dlg->MsgBoxNBTiefe1->isVisibleTo(dlg->Page(4)));
    QVERIFY(!controlNamed<QLabel>(dlg.get(), QStringLiteral("stHgesTr"))->text().isEmpty());
}

// A round or funnel basin not wider than its inlet structure, or a funnel
// whose hopper is wider than the basin: the record holds negative depths,
// but pages 4 and 5 show "-" for the zones (and the funnel's depth, inlet
// depth, required inlet diameter and guide inlet depth), and the message
// panels name why.
void TestGeneralClarifierPages::basinWithoutSurfaceOrFunnelShowsNoNegativeDepth_data()
{
    // Columns: tank type, basin diameter, inlet diameter, hopper bottom diameter, and the expected
    // reason; an empty reason marks a sound basin.
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("dNB");
    QTest::addColumn<double>("dEB");
    QTest::addColumn<double>("dSNB");
    QTest::addColumn<QString>("why");  // empty: a sound basin
    QTest::newRow("round narrower than its inlet") << 1 << 4.0 << 6.0 << 0.0
                                                   << "Becken nicht breiter als das Einlaufbauwerk";
    QTest::newRow("funnel narrower than its inlet") << 2 << 4.0 << 6.0 << 1.0
                                                    << "Becken nicht breiter als das Einlaufbauwerk";
    QTest::newRow("funnel hopper wider than the basin") << 2 << 10.0 << 3.0 << 14.0
                                                        << "Trichtersohle breiter als das Becken";
    QTest::newRow("sound funnel") << 2 << 20.0 << 3.0 << 1.0 << "";
}

void TestGeneralClarifierPages::basinWithoutSurfaceOrFunnelShowsNoNegativeDepth()
{
    QFETCH(int, type);
    QFETCH(double, dNB);
    QFETCH(double, dEB);
    QFETCH(double, dSNB);
    QFETCH(QString, why);
    TData& d = dlg->DlgData;
    d.N.NT = static_cast<std::uint8_t>(type);
    d.N.dNB = dNB;
    d.N.dEB = dEB;
    d.N.dSNB = dSNB;
    d.N.xNB = 1.7;
    d.N.hvNB = 2;
    show(4);
    // In a faulty row the record holds a negative zone or total depth, or a NaN zone depth.
    if (!why.isEmpty()) QVERIFY(d.N.H1 < 0 || d.N.HNB < 0 || std::isnan(d.N.H1));
    const bool funnel = type == 2;
    // The funnel shows five labels (the three zones, the depth and the inlet depth); round shows
    // the three zones.
    QStringList values = funnel ? QStringList{"stH1Trichter", "stH23Trichter", "stH4Trichter", "stHgesTr", "stHeinlTr"}
                                : QStringList{"stH1Rund", "stH23Rund", "stH4Rund"};
    for (const QString& name : values) {
        const QString text = controlNamed<QLabel>(dlg.get(), name)->text().trimmed();
        // A label may begin with '-' only as a bare "-" or "- m", so "-1.2 m" fails.
        QVERIFY2(!text.startsWith(QLatin1Char('-')) || text == QStringLiteral("-") || text == QStringLiteral("- m"),
                 qPrintable(name + ": " + text));
        // The dash appears in exactly the faulty rows.
        QVERIFY2((text == QStringLiteral("-") || text == QStringLiteral("- m")) == !why.isEmpty(),
                 qPrintable(name + ": " + text));
    }
    // The funnel reports in MsgNBTiefe1, and the round basin in MsgNBTiefe0.
    THtmlLabel* msg = funnel ? dlg->MsgNBTiefe1 : dlg->MsgNBTiefe0;
    // A sound row looks for a control character and must not find it; a faulty row must find its
    // reason.
    QCOMPARE(msg->HTMLText().contains(why.isEmpty() ? QStringLiteral("\x01") : why), !why.isEmpty());
    if (!why.isEmpty()) QVERIFY(msg->isVisibleTo(dlg->Page(4)));
    // No negative number such as "-3" may appear anywhere in the message.
    QVERIFY2(!QRegularExpression(QStringLiteral("-[0-9]")).match(msg->HTMLText()).hasMatch(),
             qPrintable(msg->HTMLText()));

    show(5);
    // Page 5's message names the same reason.
    QCOMPARE(dlg->MsgEinlauf->HTMLText().contains(why.isEmpty() ? QStringLiteral("\x01") : why), !why.isEmpty());
    if (funnel) {
        const QString deb = controlNamed<QLabel>(dlg.get(), QStringLiteral("st_DEB"))->text().trimmed();
        // The required inlet diameter shows "-" in exactly the faulty rows.
        QCOMPARE(deb == QStringLiteral("-"), !why.isEmpty());
        auto* he = controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("VarHENB"));
        QVERIFY2(!he->Hinweis().contains(QRegularExpression(QStringLiteral("-[0-9]"))), qPrintable(he->Hinweis()));
        // The funnel's inlet depth, a result the record holds as the formulas
        // give it, is empty rather than negative when entering the page.
        if (!why.isEmpty()) {
            // Recalculated here to confirm that the record really holds a negative value.
            CalcSecondaryClarifier(d, 0);
            QVERIFY(d.N.HEinl < 0 || d.N.HNB < 0);
        }
        // Entering page 5 again empties the inlet depth edit instead of showing the negative
        // value.
        show(5);
        QCOMPARE(he->Edit->text().isEmpty(), !why.isEmpty());
    }
}

void TestGeneralClarifierPages::messageLinksReachTheClarifierFrames()
{
    show(4);
    for (const char* link : {"QZN", "TSZN"}) {
        // FrameOfName resolves the link name used in messages to its frame, which must sit on page
        // 3.
        TVarFrameBase* frame = dlg->FrameOfName(QString::fromLatin1(link));
        QVERIFY2(frame, link);
        QCOMPARE(dlg->PageOfControl(frame), 3);
    }
    // Clicking the link in page 4's message switches to page 3.
    dlg->AnchorClick(dlg->MsgNBTiefe0, QStringLiteral("QZN"));
    QCOMPARE(dlg->ActivePageIndex(), 3);
}

void TestGeneralClarifierPages::guideDepthUnderAGermanLocale()
{
    // Set before the dialog is made, so the new dialog's controls use comma notation; the dialog
    // made in init is replaced.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    dlg = std::make_unique<TestDlg>();
    dlg->DlgData = testing::makePlant();
    dlg->DlgData.N.NT = 1;
    dlg->DlgData.N.dNB = 30;
    dlg->DlgData.N.dEB = 6;
    dlg->DlgData.N.HNB = 4;
    show(5);
    auto* he = controlNamed<TVarFrame3>(dlg.get(), QStringLiteral("VarHENB"));
    // The guide depth is shown with a comma and two decimals after two spaces.
    QCOMPARE(he->Hinweis(), QStringLiteral("Richtwert:  2,97 m\n"));
    // Typed with a decimal comma.
    he->Edit->setText(QStringLiteral("2,5"));
    he->Edit->Validate();
    QCOMPARE(dlg->DlgData.N.HEinl, 2.5);
    // A geometry change shows its guide depth at the next refresh, on the page.
    dlg->DlgData.N.dNB = 45;
    dlg->RefreshPage();
    QCOMPARE(he->Hinweis(), QStringLiteral("Richtwert:  3,30 m\n"));
}

// What a hint announces ("Minimum", "Erforderlich", a guide range) is what
// colours the edit: red below a minimum, yellow outside a guide range.
void TestGeneralClarifierPages::announcedLimitsColourTheEdit_data()
{
    // Columns: the page, the tank type, the frame, the value to set, and the expected colour; an
    // empty colour means the standard one.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tankType");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<double>("value");  // < 0: the required value times -value
    QTest::addColumn<QString>("colour");
    QTest::newRow("inlet time below its minimum") << 5 << 1 << "VarTAEB" << 30.0 << "red";
    QTest::newRow("inlet time at its minimum") << 5 << 1 << "VarTAEB" << 60.0 << "";
    QTest::newRow("slot height above its guide") << 5 << 1 << "VarHSNB" << 0.8 << "yellow";
    QTest::newRow("slot height below its guide") << 5 << 1 << "VarHSNB" << 0.2 << "yellow";
    QTest::newRow("funnel sole above its guide") << 4 << 2 << "VarDS" << 1.5 << "yellow";
    QTest::newRow("funnel slope below its guide") << 4 << 2 << "VarXtrichter" << 1.4 << "yellow";
    QTest::newRow("funnel slope above 1.6") << 4 << 2 << "VarXtrichter" << 1.8 << "";
    QTest::newRow("diameter below the required") << 4 << 1 << "VarDNB" << -0.9 << "red";
    QTest::newRow("diameter above the required") << 4 << 1 << "VarDNB" << -1.1 << "";
    QTest::newRow("depth below the required") << 4 << 3 << "VarHGESrect" << -0.9 << "red";
    QTest::newRow("length below the required") << 4 << 3 << "VarLNB" << -0.9 << "red";
}

void TestGeneralClarifierPages::announcedLimitsColourTheEdit()
{
    QFETCH(int, page);
    QFETCH(int, tankType);
    QFETCH(QString, frame);
    QFETCH(double, value);
    QFETCH(QString, colour);
    dlg->DlgData.N.NT = static_cast<std::uint8_t>(tankType);
    if (tankType == 3) {
        // A width, so a length is required, and a length, so the basin has a
        // surface its zone depths spread over.
        dlg->DlgData.N.bNB = 10;
        dlg->DlgData.N.lNB = 40;
    }
    show(page);
    auto* f = controlNamed<TVarFrame3>(dlg.get(), frame);
    QVERIFY(f);
    // A hint must be shown, since the colour must follow what the hint announces.
    QVERIFY(!f->Hinweis().trimmed().isEmpty());
    if (value < 0) {
        // A relative row needs a positive minimum; with a minimum of 25, -0.9 sets 22.5 and -1.1
        // sets 27.5.
        QVERIFY(f->Edit->ValueMin() > 0);
        value = static_cast<double>(f->Edit->ValueMin()) * -value;
    }
    f->SetValue(value);
    // Red and yellow are compared as exact RGB values; any other row expects the edit's standard
    // colour.
    const QColor expected = colour == "red" ? QColor(255, 0, 0) : colour == "yellow" ? QColor(255, 255, 0)
                                                                                      : f->Edit->StdColor();
    QCOMPARE(f->Edit->Color(), expected);
}

void TestGeneralClarifierPages::pageshotWritesThePages()
{
    QTemporaryDir tmp;
    // The default record with the clarifier in scope.
    const QString in = tmp.filePath(QStringLiteral("default.qde"));
    {
        // The default record, made by mcInitData with the clarifier as its only scope bit, is
        // saved as the tool's input file.
        TestDlg maker;
        QVERIFY(maker.Execute(mcInitData, TModuleParam(), 0, 0));
        maker.Data().F.Modus = ModusBits::NK;
        QVERIFY(maker.Execute(mcSaveData, TModuleParam(in), 0, 0));
    }
    // The environment variable keeps the pictures in a chosen folder; otherwise they go to the
    // temporary directory.
    const QString out = qEnvironmentVariable("VELMORA_PAGESHOT_DIR", tmp.filePath(QStringLiteral("shots")));
    QProcess p;
    // VELMORA_PAGESHOT is a macro holding the tool's path; it must be a string literal for
    // QStringLiteral.
    p.start(QStringLiteral(VELMORA_PAGESHOT), {in, out});
    // Waits at most 60 seconds for the tool to finish.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    // For each page 0 to 5, object names that must appear among the controls the tool lists for
    // that page.
    const QHash<int, QStringList> expected = {
        {0, {"edBez", "edBearb", "edDatum", "Memo1"}},
        {1, {"edBDCCSBZ", "chkNitri", "chkDeni", "chkStab", "chkFaell", "cbxNUew", "cbxDV", "cbxCT", "cbxFM", "chkVK",
             "chkSelektor", "chkAnaerobB", "chkNachStab", "MsgRZ"}},
        {2, {"chkNK", "chkBB", "chkAS", "rbFracht", "rbKonz", "chkL1", "chkL6", "MsgLF"}},
        {3, {"cbxNT", "cbxRT", "VarQZN", "rbGG", "rbGU", "VarISV", "VarTE", "VarRV", "VarR2B", "VarTSZN", "MsgRSTS"}},
        {4, {"pcNBGeometrie", "edARund", "VarDNB", "VarHGESrund", "VarDEB", "stH1Rund", "MsgNBTiefe0", "edATricht",
             "VarXtrichter", "edARect", "VarLNB"}},
        {5, {"VarTAEB", "VarHSNB", "VarHENB", "VarTNB", "VarAZD", "VarLSNB", "st_VEB", "lb_LDE", "st_Frd", "MsgEinlauf"}},
    };
    for (int k = 0; k <= 5; ++k) {
        // Two-digit zero-padded names, so page 5 is written as "page-05".
        const QString base = QStringLiteral("%1/page-%2").arg(out).arg(k, 2, 10, QLatin1Char('0'));
        // The picture must exist and must not be empty.
        QVERIFY2(QFileInfo(base + QStringLiteral(".png")).size() > 0, qPrintable(base));
        QFile f(base + QStringLiteral(".json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        // Each description carries its page number as its tag, and the load case 0.
        QCOMPARE(o[QStringLiteral("tag")].toInt(), k);
        QCOMPARE(o[QStringLiteral("loadCase")].toInt(), 0);
        QStringList names;
        for (const QJsonValue& c : o[QStringLiteral("controls")].toArray())
            names << c.toObject()[QStringLiteral("name")].toString();
        for (const QString& name : expected[k]) QVERIFY2(names.contains(name), qPrintable(QString("%1 %2").arg(k).arg(name)));
    }
    // No picture is written past page 5.
    QVERIFY(!QFileInfo::exists(out + QStringLiteral("/page-06.png")));
}

void TestGeneralClarifierPages::pageshotRefusesABadFile()
{
    QTemporaryDir tmp;
    const QString in = tmp.filePath(QStringLiteral("bad.qde"));
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Bytes that cannot be read as a record.
    f.write("not a record");
    f.close();
    QProcess p;
    p.start(QStringLiteral(VELMORA_PAGESHOT), {in, tmp.filePath(QStringLiteral("out"))});
    QVERIFY(p.waitForFinished(60000));
    // Exit code 2 for an input file that cannot be read.
    QCOMPARE(p.exitCode(), 2);
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList ours;
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("pageshot:"))) ours << l;
    // Of all the error lines, exactly one comes from the tool itself, marked by its "pageshot:"
    // prefix; any other lines are ignored.
    QCOMPARE(ours.size(), 1);
}

// Generates main(), which creates the application object and runs every slot of the class.
QTEST_MAIN(TestGeneralClarifierPages)
#include "tst_general_clarifier_pages.moc"
