// dialog_pictures OUTDIR [--messages]
//
// Developer tool (built with the tests, never run by ctest): pictures of the
// design dialog for a look by eye.
//   OUTDIR/pageNN.png       load-case pages 6 to 21 of the sample plant;
//                           --messages sets values that give messages on
//                           every page, so the message panels show.
//   OUTDIR/aerators_N.png   the aerator catalogue dialog on rows 0, 1 and 4
//                           of the sample catalogue (tube, disc, plate),
//   OUTDIR/blowers.png      the blower selection,
//   OUTDIR/page25.png       page 25 with two selected blowers and the blower
//                           buttons, and
//   OUTDIR/blower_editor.png  the blower editor, all under a German locale.
//   OUTDIR/page00-hint.png  page 0 with the hint of a refused character and
//   OUTDIR/page01-hint.png  page 1 with the hint of a paste that is no number,
//   OUTDIR/page01-key-hint.png  and of a key the number edit refuses,
//   OUTDIR/page01-goals.png  page 1 with nitrification unticked,
//   OUTDIR/page06-overflow-hint.png  page 6 with the hint of a concentration
//                           whose load would overflow,
//   OUTDIR/page06-tab-hint.png  the same hint when Tab leaves the field,
//   OUTDIR/page06-minus-hint.png  the hint of a minus typed inside a number,
//   OUTDIR/page23-refused.png  page 23 with a refused cell back in edit;
//                           a hint is a window of its own, so the hint
//                           pictures need a real or virtual screen
//                           (xvfb-run), not the offscreen platform.
//   OUTDIR/help-beside.png  the help window opened with F1 on a field of
//                           page 1, the dialog at the screen's left edge;
//   OUTDIR/help-no-room.png the same with the dialog in the middle of the
//                           screen, so that no side holds the help window
//                           (the screen as a whole: xvfb-run as well).

#include "a131/aerator_dialog.h"
#include "a131/blower_dialogs.h"
#include "a131/design_dialog.h"
#include "core/calculation.h"
#include "shell/edit_float.h"
#include "shell/folders.h"
#include "shell/help_window.h"
#include "shell/record_text_edit.h"
#include "tests/a131/dialog_fixture.h"
#include "tests/core/plant_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

using namespace velmora;

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "dialog_pictures: %s\n", qPrintable(message));
    return 2;
}

void show(TA131Dlg& dlg, int page)
{
    dlg.EnablePages();
    dlg.SetActivePage(page);
    dlg.PageChanged();
    QApplication::processEvents();
}

bool loadCasePages(const QString& dir, bool messages)
{
    auto dlg = testing::makeDialog();
    TData plant = testing::makePlant();
    CalculateAll(plant);
    dlg->Data() = plant;
    dlg->DlgData = plant;
    if (messages)
        for (TLData& L : dlg->DlgData.L) {
            L.SKSzb = 1;
            L.T = 32;
            L.TSAB = 6;
            L.VdV = 0.7;
        }
    dlg->resize(820, 600);
    dlg->show();
    bool ok = true;
    for (int page = 6; page <= 21; ++page) {
        show(*dlg, page);
        ok = dlg->grab().save(QStringLiteral("%1/page%2.png").arg(dir).arg(page, 2, 10, QLatin1Char('0'))) && ok;
    }
    dlg->hide();
    return ok;
}

// The catalogue dialogs and the blowers of page 25, with German numbers.
bool cataloguePictures(const QString& dir)
{
    const QString installed = testing::installSampleCatalogues();
    if (!installed.isEmpty()) {
        std::fprintf(stderr, "dialog_pictures: %s\n", qPrintable(installed));
        return false;
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto dlg = testing::makeDialog();
    bool ok = dlg->ExecuteWord(QStringLiteral("InitData"), TModuleParam(QString()), 0, 0);
    TDlgBel& bel = *dlg->DlgBel;
    bel.show();
    for (int row : {0, 1, 4}) {
        bel.dB().setRecNo(0);
        for (int i = 0; i < row; ++i) bel.Next();
        QApplication::processEvents();
        ok = bel.grab().save(QStringLiteral("%1/aerators_%2.png").arg(dir).arg(row)) && ok;
    }
    bel.hide();
    TDlgVerd& verd = *dlg->DlgVerd;
    verd.show();
    QApplication::processEvents();
    ok = verd.grab().save(dir + QStringLiteral("/blowers.png")) && ok;
    verd.hide();

    dlg->DlgData = dlg->Data();
    dlg->DlgData.F.Modus |= ModusBits::BB | ModusBits::BL;
    testing::addFromCatalogue(*dlg, 1);
    testing::addFromCatalogue(*dlg, 4);
    dlg->resize(900, 650);
    show(*dlg, 25);
    ok = dlg->grab().save(dir + QStringLiteral("/page25.png")) && ok;

    TDlgEditVerd editor(dlg.get());
    editor.SetBlower(QStringLiteral("Beispiel-Gebläse"), QStringLiteral("DK 25"), 700, 3000, 2800, 0.95, 1.0);
    editor.show();
    QApplication::processEvents();
    ok = editor.grab().save(dir + QStringLiteral("/blower_editor.png")) && ok;
    editor.hide();
    QLocale::setDefault(QLocale::c());
    return ok;
}

bool refusalHints(const QString& dir)
{
    auto dlg = testing::makeDialog();
    dlg->DlgData = testing::makePlant();
    dlg->resize(820, 600);
    dlg->move(0, 0);
    dlg->show();
    dlg->activateWindow();
    if (!QTest::qWaitForWindowActive(dlg.get())) return false;
    show(*dlg, 0);
    auto* edit = dlg->findChild<TRecordTextEdit*>(QStringLiteral("edBearb"));
    if (!edit) return false;
    edit->setFocus();
    edit->setText(QStringLiteral("Jan Kowalski"));
    for (QChar ch : QStringLiteral(", Łódź"))
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::qWait(300);  // the hint window appears
    bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/page00-hint.png"));
    show(*dlg, 1);
    auto* cod = dlg->findChild<TEditFloat*>(QStringLiteral("edBDCCSBZ"));
    if (!cod) return false;
    cod->setFocus();
    cod->selectAll();
    cod->PasteText(QStringLiteral("1.000,5"));
    QTest::qWait(300);
    ok = QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/page01-hint.png")) && ok;
    // A key the edit refuses is named.
    TInputEdit::HideHints();
    cod->selectAll();
    QTest::keyClicks(cod, QStringLiteral("12%"));
    QTest::qWait(300);
    ok = QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/page01-key-hint.png")) && ok;
    // Nitrification unticked: denitrification goes with it.
    TInputEdit::HideHints();
    QTest::keyClick(cod, Qt::Key_Escape);
    if (auto* nitri = dlg->findChild<QAbstractButton*>(QStringLiteral("chkNitri"))) nitri->click();
    ok = dlg->grab().save(dir + QStringLiteral("/page01-goals.png")) && ok;
    // A concentration whose load would overflow is refused with the reason.
    show(*dlg, 6);
    auto* conc = dlg->findChild<TEditFloat*>(QStringLiteral("edCCSBzb"));
    if (!conc) return false;
    conc->setFocus();
    conc->selectAll();
    conc->PasteText(QStringLiteral("1e308"));
    QTest::keyClick(conc, Qt::Key_Return);
    QTest::qWait(300);
    ok = QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/page06-overflow-hint.png")) && ok;
    TInputEdit::HideHints();
    // The same refusal when Tab leaves the field.
    conc->setFocus();
    conc->selectAll();
    conc->PasteText(QStringLiteral("1e308"));
    QTest::keyClick(conc, Qt::Key_Tab);
    QTest::qWait(300);
    ok = QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/page06-tab-hint.png")) && ok;
    TInputEdit::HideHints();
    // A minus inside a number is refused as it is typed.
    conc->setFocus();
    conc->selectAll();
    QTest::keyClicks(conc, QStringLiteral("5-3"));
    QTest::qWait(300);
    ok = QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/page06-minus-hint.png")) && ok;
    conc->SetValue(conc->Value());  // the value as it was, nothing typed
    TInputEdit::HideHints();
    // A cell of the transfer grid that is no number: after the message the
    // cell is in edit again, its text selected.
    show(*dlg, 23);
    auto* grid = dlg->findChild<QTableWidget*>(QStringLiteral("gridOC"));
    if (!grid) return false;
    grid->setFocus();
    grid->setCurrentCell(1, 2);
    grid->editItem(grid->item(1, 2));
    if (auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        cell->selectAll();
        QTest::keyClicks(cell, QStringLiteral("0,6x"));
        QTest::keyClick(cell, Qt::Key_Return);
    }
    QTest::qWait(100);
    ok = dlg->grab().save(dir + QStringLiteral("/page23-refused.png")) && ok;
    dlg->hide();
    return ok;
}

// The whole screen with a red frame around the help window.
bool saveScreen(const QString& file)
{
    QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (THelpWindow* help = CurrentHelpWindow()) {
        QPainter p(&screen);
        p.setPen(QPen(Qt::red, 3));
        p.drawRect(help->frameGeometry().adjusted(1, 1, -2, -2));
    }
    return screen.save(file);
}

bool helpPlacement(const QString& dir)
{
    HelpPath = QStringLiteral(VELMORA_SOURCE_DIR "/help/");
    InstallContextHelp();
    auto dlg = testing::makeDialog();
    dlg->DlgData = testing::makePlant();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    bool ok = true;
    for (const bool middle : {false, true}) {
        if (THelpWindow* help = CurrentHelpWindow()) help->close();
        dlg->move(middle ? screen.center() - QPoint(dlg->width() / 2, dlg->height() / 2) : screen.topLeft());
        dlg->show();
        dlg->activateWindow();
        if (!QTest::qWaitForWindowActive(dlg.get())) return false;
        show(*dlg, 1);
        auto* cod = dlg->findChild<TEditFloat*>(QStringLiteral("edBDCCSBZ"));
        if (!cod) return false;
        cod->setFocus();
        QTest::keyClick(cod, Qt::Key_F1);
        QTest::qWait(300);
        std::printf("screen %d x %d, dialog %d,%d %dx%d, field at %d,%d, help %d,%d %dx%d\n", screen.width(),
                    screen.height(), dlg->x(), dlg->y(), dlg->width(), dlg->height(), cod->mapToGlobal(QPoint()).x(),
                    cod->mapToGlobal(QPoint()).y(), CurrentHelpWindow()->x(), CurrentHelpWindow()->y(),
                    CurrentHelpWindow()->width(), CurrentHelpWindow()->height());
        ok = saveScreen(dir + (middle ? QStringLiteral("/help-no-room.png") : QStringLiteral("/help-beside.png"))) && ok;
    }
    if (THelpWindow* help = CurrentHelpWindow()) help->close();
    dlg->hide();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool messages = args.removeAll(QStringLiteral("--messages")) > 0;
    if (args.size() != 1) return fail(QStringLiteral("usage: dialog_pictures OUTDIR [--messages]"));
    const QString dir = QDir(args[0]).absolutePath();
    if (!QDir().mkpath(dir)) return fail(QStringLiteral("cannot create %1").arg(dir));
    testing::pinDialogLocale();
    std::unique_ptr<QTemporaryDir> templates;
    if (!testing::makeTemplateFolder(templates)) return fail(QStringLiteral("cannot create a template folder"));
    if (!loadCasePages(dir, messages)) return fail(QStringLiteral("cannot write the load-case pages into %1").arg(dir));
    if (!cataloguePictures(dir)) return fail(QStringLiteral("cannot write the catalogue pictures into %1").arg(dir));
    if (!refusalHints(dir)) return fail(QStringLiteral("cannot write the hint pictures into %1").arg(dir));
    if (!helpPlacement(dir)) return fail(QStringLiteral("cannot write the help pictures into %1").arg(dir));
    return 0;
}
