// TA131Par: the two pages and their buttons, standard values, the fixed
// values written on OK, and the module command that shows it and can store
// the block as the new default design data.

#include "a131/design_dialog.h"
#include "a131/param_dialog.h"
#include "shell/edit_float.h"
#include "shell/folders.h"
#include "tests/core/plant_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

#include <clocale>
#include <cstring>
#include <optional>
#include <functional>

using namespace velmora;

namespace {

// Runs f on the parameter dialog once it is shown modally.
void onParamDialog(QObject* context, const std::function<void(TA131Par&)>& f)
{
    QTimer::singleShot(0, context, [f] {
        auto* dlg = qobject_cast<TA131Par*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        f(*dlg);
    });
}

void saveShots(TA131Par& dlg)
{
    const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    dlg.pcParam->setCurrentIndex(0);
    dlg.UpdatePageButtons();
    dlg.grab().save(dir + QStringLiteral("/param_page1.png"));
    dlg.BtnNext->click();
    dlg.grab().save(dir + QStringLiteral("/param_page2.png"));
    dlg.BtnPrevious->click();
}

}  // namespace

class TestParamDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        LangCode = QStringLiteral("DEU");
    }

    void pagesAndButtons()
    {
        TA131Par dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Parameter"));
        QCOMPARE(dlg.pcParam->count(), 2);
        QCOMPARE(dlg.pcParam->currentIndex(), 0);
        QVERIFY(!dlg.BtnPrevious->isEnabled());
        QVERIFY(dlg.BtnNext->isEnabled());
        dlg.BtnNext->click();
        QCOMPARE(dlg.pcParam->currentIndex(), 1);
        QVERIFY(dlg.BtnPrevious->isEnabled());
        QVERIFY(!dlg.BtnNext->isEnabled());
        dlg.BtnNext->click();  // stays on the last page
        QCOMPARE(dlg.pcParam->currentIndex(), 1);
        dlg.BtnPrevious->click();
        dlg.BtnPrevious->click();
        QCOMPARE(dlg.pcParam->currentIndex(), 0);

        // Six inputs on the first page, five on the second, each a named edit
        // whose standard value lies inside its guide range.
        int perPage[2] = {0, 0};
        for (const TParamRow& row : TA131Par::ParamRows()) {
            ++perPage[row.Page];
            TEditFloat* e = dlg.EditByName(QLatin1String(row.Edit));
            QVERIFY2(e, row.Edit);
            QVERIFY2(dlg.pcParam->widget(row.Page)->isAncestorOf(e), row.Edit);
            QVERIFY2(row.Min <= row.Lo && row.Lo <= row.Standard && row.Standard <= row.Hi && row.Hi <= row.Max,
                     row.Edit);
        }
        QCOMPARE(perPage[0], 6);
        QCOMPARE(perPage[1], 5);
        QCOMPARE(dlg.EditByName(QStringLiteral("edfCSBi"))->ValueLo(), 0.03L);
    }

    // An input confirmed without typing keeps the value it was given, also
    // where the edit shows it rounded to 15 digits.
    void confirmingWithoutTypingKeepsTheExactValue()
    {
        TA131Par dlg;
        TParam p{};
        std::memset(&p, 0, sizeof p);
        const double exact = std::nextafter(0.071, 1.0);  // 17 digits to tell it from 0.071
        p.fXNBM = exact;
        dlg.DlgData = p;
        dlg.FormShow();
        TEditFloat* e = dlg.EditByName(QStringLiteral("edXNBM"));
        QCOMPARE(e->text(), QStringLiteral("0,071"));
        e->Validate();
        dlg.BtnOK->click();
        QVERIFY(dlg.DlgData.fXNBM == exact);
    }

    // OK stores the inputs and the fixed values; everything else passes through.
    void okStoresInputsAndFixedValues()
    {
        TA131Par dlg;
        TParam p{};
        std::memset(&p, 0, sizeof p);
        p.aTh = 9;
        p.fBeta = 7;
        p.fXPBioP_D = 0.0061;
        p.kS = 3.5;
        p.fCSB_i = 0.04;
        p.fXNBM = 0.071;
        dlg.DlgData = p;
        dlg.FormShow();
        QCOMPARE(dlg.EditByName(QStringLiteral("edfCSBi"))->text(), QStringLiteral("0,04"));
        QCOMPARE(dlg.EditByName(QStringLiteral("edXNBM"))->Value(), static_cast<long double>(0.071));
        // A typed value counts once it is confirmed.
        TEditFloat* oTS = dlg.EditByName(QStringLiteral("edfCSBoTS"));
        oTS->setText(QStringLiteral("1,45"));
        oTS->Validate();
        dlg.BtnOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const TParam& r = dlg.DlgData;
        QCOMPARE(r.fCSB_i, 0.04);
        QCOMPARE(r.fXNBM, 0.071);
        QCOMPARE(r.fCSB_oTS, 1.45);
        QCOMPARE(r.fCSB_A, 0.0);  // an input left at 0 stays 0
        for (const TParamFixed& f : TA131Par::FixedValues()) QCOMPARE(r.*(f.Field), f.Value);
        QCOMPARE(r.aTh, 1.072);
        QCOMPARE(r.fBeta, 1.0);
        QCOMPARE(r.fXPBioP_D, 0.0061);
        QCOMPARE(r.kS, 3.5);
    }

    // Walking through every input with Tab and pressing OK gives the block
    // an untouched OK gives, bit for bit: values with more digits than an
    // edit shows stay whole.
    void tabbingThroughEveryInputChangesNothing()
    {
        TParam p{};
        std::memset(&p, 0, sizeof p);
        for (const TParamRow& row : TA131Par::ParamRows())
            p.*(row.Field) = std::nextafter(row.Standard, (row.Min + row.Max) / 2);  // 17 digits, within the limits
        const auto confirm = [&p](bool tab) {
            TA131Par dlg;
            dlg.DlgData = p;
            dlg.show();
            dlg.activateWindow();
            if (!QTest::qWaitForWindowActive(&dlg)) return std::optional<TParam>();
            int visited = 0;
            for (int page = 0; tab && page < dlg.pcParam->count(); ++page) {
                dlg.pcParam->setCurrentIndex(page);
                for (TEditFloat* e : dlg.pcParam->widget(page)->findChildren<TEditFloat*>()) {
                    e->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(e, Qt::Key_Tab);
                    ++visited;
                }
            }
            if (tab && visited != int(TA131Par::ParamRows().size())) return std::optional<TParam>();
            dlg.BtnOK->click();
            return std::optional<TParam>(dlg.DlgData);
        };
        const std::optional<TParam> untouched = confirm(false);
        const std::optional<TParam> tabbed = confirm(true);
        QVERIFY(untouched && tabbed);
        for (const TParamRow& row : TA131Par::ParamRows()) {
            const double a = (*tabbed).*(row.Field), b = (*untouched).*(row.Field);
            QVERIFY2(std::memcmp(&a, &b, sizeof a) == 0,
                     qPrintable(QStringLiteral("%1: %2 / %3").arg(QLatin1String(row.Edit)).arg(a, 0, 'g', 17).arg(b, 0, 'g', 17)));
        }
        QVERIFY(std::memcmp(&*tabbed, &*untouched, sizeof(TParam)) == 0);
    }

    void standardValuesThenCancel()
    {
        TA131Par dlg;
        TParam p{};
        std::memset(&p, 0, sizeof p);
        p.fCSB = 0.33;
        dlg.DlgData = p;
        dlg.FormShow();
        dlg.btnSetStandardClick();
        for (const TParamRow& row : TA131Par::ParamRows())
            QCOMPARE(dlg.EditByName(QLatin1String(row.Edit))->Value(), static_cast<long double>(row.Standard));
        QCOMPARE(dlg.DlgData.fCSB, 0.33);  // untouched until OK
        dlg.BtnCancel->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.DlgData.fCSB, 0.33);
    }

    // Escape cancels wherever the focus is, also in a numeric edit (which
    // would otherwise keep the key to empty its text): the typed text is lost.
    void escapeCancels()
    {
        for (const char* focus : {"edfCSB", "BtnNext"}) {
            TA131Par dlg;
            TParam p{};
            p.fCSB = 0.33;
            dlg.DlgData = p;
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            TEditFloat* edit = dlg.EditByName(QStringLiteral("edfCSB"));
            edit->setText(QStringLiteral("0,4"));
            QWidget* target = dlg.findChild<QWidget*>(QLatin1String(focus));
            QVERIFY(target);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            QVERIFY2(!dlg.isVisible(), focus);
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(dlg.DlgData.fCSB, 0.33);
            QCOMPARE(edit->text(), QStringLiteral("0,4"));  // closed, not emptied
        }
    }

    // "EditParams" shows the dialog on the module's block; standard values
    // made the default are written to "Velmora3.qdv" and read back.
    void editParamsCommand()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("templates/DE"));
        TemplatesPath = dir.filePath(QStringLiteral("templates")) + QLatin1Char('/');
        TA131Dlg module;
        module.SetTemplPath(TemplatesPath);
        QVERIFY(module.Execute(mcInitData, TModuleParam(QString()), 0, 0));
        module.Data() = testing::makePlant();
        module.Data().P.fCSB_i = 0.09;
        module.Data().P.aTh = 1.5;
        module.DataChanges = false;
        const TData before = module.Data();

        // Standard values, Cancel: nothing changes, nothing is written.
        onParamDialog(&module, [](TA131Par& dlg) {
            QCOMPARE(dlg.EditByName(QStringLiteral("edfCSBi"))->Value(), static_cast<long double>(0.09));
            dlg.btnSetStandardClick();
            dlg.chkStdParam->setChecked(true);
            dlg.BtnCancel->click();
        });
        QVERIFY(module.Execute(mcEditParams, TModuleParam(), 0, 0));
        QVERIFY(std::memcmp(&module.Data(), &before, sizeof(TData)) == 0);
        QVERIFY(!module.DataChanges);
        const QString qdv = TemplatesPath + QStringLiteral("Velmora3.qdv");
        QVERIFY(!QFileInfo::exists(qdv));

        // Standard values, as default, OK.
        onParamDialog(&module, [](TA131Par& dlg) {
            saveShots(dlg);
            dlg.btnSetStandardClick();
            dlg.chkStdParam->setChecked(true);
            dlg.BtnOK->click();
        });
        QVERIFY(module.Execute(mcEditParams, TModuleParam(), 0, 0));
        QCOMPARE(module.Data().P.fCSB_i, 0.05);
        QCOMPARE(module.Data().P.aTh, 1.072);
        QVERIFY(module.DataChanges);  // the block differs from before
        TData stored;
        const IoResult read = readRecordFile(QFile::encodeName(qdv).toStdString(), stored);
        QVERIFY2(read.ok, read.message.c_str());
        QVERIFY(std::memcmp(&stored.P, &module.Data().P, sizeof(TParam)) == 0);
        QCOMPARE(stored.P.fXPBioP, 0.007);
        // The new defaults reach a new calculation.
        QVERIFY(module.Execute(mcInitData, TModuleParam(QString()), 0, 0));
        QCOMPARE(module.Data().P.fCSB_i, 0.05);
        QCOMPARE(module.Data().P.fTheta, 1.024);
    }
};

QTEST_MAIN(TestParamDialog)
#include "tst_param_dialog.moc"
