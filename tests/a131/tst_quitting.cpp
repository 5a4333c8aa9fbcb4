// Ending the program: the message loop the program runs (RunMainWindow, as
// main() runs it) returns with 0 once the main window is closed by
// "Datei → Beenden", whatever other windows were opened before: the help
// window opened from the menu or with F1 in the design dialog, closed by its
// title-bar button or left open, the aerator catalogue left open.  A window's
// title-bar button is pressed through its platform window, the way the
// window manager's close request arrives.

#include "../shell/main_form_support.h"

#include "a131/aerator_dialog.h"
#include "a131/design_dialog.h"
#include "shell/help_window.h"
#include "shell/startup.h"
#include "tests/a131/dialog_fixture.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <vector>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A window's title-bar close button.
void pressCloseButton(QWidget* w)
{
    QVERIFY(w && w->windowHandle());
    w->windowHandle()->close();
}

using Step = std::function<void()>;

}  // namespace

class TestQuitting : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainFormFixture> fx;
    QPointer<TestDlg> a131;  // the A 131 module, its messages recorded instead of shown
    std::unique_ptr<QWindow> bare;
    std::vector<Step> steps;
    std::size_t nextStep = 0;

    // Runs the steps one by one from the message loop.  The next one is due
    // before a step runs, so that steps go on inside a dialog a step opens.
    void RunNextStep()
    {
        if (nextStep >= steps.size()) return;
        const Step step = steps[nextStep++];
        QTimer::singleShot(20, this, &TestQuitting::RunNextStep);
        step();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QApplication::setQuitOnLastWindowClosed(true);  // as in the program
    }
    void init()
    {
        fx = std::make_unique<TMainFormFixture>();
        HelpPath = QStringLiteral(VELMORA_SOURCE_DIR "/help/");
        const QString catalogues = installSampleCatalogues();
        QVERIFY2(catalogues.isEmpty(), qPrintable(catalogues));
        RegisterBuiltInModule(QStringLiteral("A131"), [this](QWidget* owner) {
            auto* m = new TestDlg(owner);
            m->onShow = [](TestDlg& d) { return d.exec(); };  // the real modal dialog
            a131 = m;
            return m;
        });
        steps.clear();
        nextStep = 0;
    }
    void cleanup()
    {
        bare.reset();
        delete CurrentHelpWindow();
        fx.reset();
    }

    void endsWhenTheMainWindowCloses_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("help from the menu, closed") << QStringLiteral("menu help, close help");
        QTest::newRow("help from the menu, left open") << QStringLiteral("menu help");
        QTest::newRow("F1 in the dialog, help closed, dialog closed")
            << QStringLiteral("dialog, F1, close help, close dialog");
        QTest::newRow("F1 in the dialog, dialog closed, help left open") << QStringLiteral("dialog, F1, close dialog");
        QTest::newRow("aerator catalogue left open") << QStringLiteral("catalogue");
        QTest::newRow("help closed, catalogue left open") << QStringLiteral("menu help, close help, catalogue");
        // A platform window of no widget, 1 x 1 and shown (as one a library may
        // make), counts as open for Qt's own end of the loop.
        QTest::newRow("help closed, a bare platform window") << QStringLiteral("menu help, close help, bare window");
    }
    void endsWhenTheMainWindowCloses()
    {
        QFETCH(QString, before);
        TMainForm& form = fx->Create({fx->MakeDataFile(QStringLiteral("anlage.qde"))});
        auto help = [] { return static_cast<QWidget*>(CurrentHelpWindow()); };
        auto dialog = [this] { return static_cast<QWidget*>(a131.data()); };
        const std::map<QString, Step> actions = {
            {QStringLiteral("menu help"),
             [&form, help] {
                 form.HelpContents1->trigger();
                 QVERIFY(help() && help()->isVisible());
             }},
            {QStringLiteral("close help"), [help] { pressCloseButton(help()); }},
            // Opens the modal design dialog: the next steps run inside it.
            {QStringLiteral("dialog"),
             [&form, this] {
                 if (!form.cmdEditDlg->isEnabled()) {  // not before the calculation is open: again next time
                     --nextStep;
                     return;
                 }
                 form.cmdEditDlg->trigger();
             }},
            {QStringLiteral("F1"),
             [] {
                 QWidget* modal = QApplication::activeModalWidget();
                 QVERIFY(modal);
                 QWidget* field = modal->focusWidget() ? modal->focusWidget() : modal;
                 QTest::keyClick(field, Qt::Key_F1);
                 QVERIFY(CurrentHelpWindow() && CurrentHelpWindow()->isVisible());
             }},
            {QStringLiteral("close dialog"), [dialog] { pressCloseButton(dialog()); }},
            {QStringLiteral("bare window"),
             [this] {
                 bare = std::make_unique<QWindow>();
                 bare->resize(1, 1);
                 bare->show();
             }},
            {QStringLiteral("catalogue"),
             [&form, this] {
                 form.EditBeluefter->trigger();
                 QVERIFY(a131 && a131->DlgBel && a131->DlgBel->isVisible());
             }},
        };
        for (const QString& name : before.split(QStringLiteral(", "))) {
            QVERIFY2(actions.count(name), qPrintable(name));
            steps.push_back(actions.at(name));
        }
        // What the steps opened is open when "Beenden" is chosen.
        QStringList open;
        steps.push_back([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != &form) open << w->objectName();
            form.FileExit->trigger();
        });
        // A loop that does not end by itself is ended here (far beyond the
        // time the steps take), and the test fails.
        bool endedByCeiling = false;
        QTimer ceiling;
        ceiling.setSingleShot(true);
        connect(&ceiling, &QTimer::timeout, this, [&endedByCeiling] {
            endedByCeiling = true;
            QCoreApplication::exit(99);
        });
        ceiling.start(60000);
        QTimer::singleShot(0, this, &TestQuitting::RunNextStep);

        const int result = RunMainWindow(form);

        QVERIFY2(!endedByCeiling, qPrintable(QStringLiteral("the program still ran; open at \"Beenden\": %1")
                                                 .arg(open.join(QStringLiteral(", ")))));
        QCOMPARE(result, 0);
        QCOMPARE(nextStep, steps.size());
        QVERIFY(!form.isVisible());
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(fx->errors.isEmpty());
    }
};

QTEST_MAIN(TestQuitting)
#include "tst_quitting.moc"
