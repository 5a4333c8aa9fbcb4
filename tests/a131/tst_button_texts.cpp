// Every button the user sees in the design dialog and the dialogs around it
// speaks German under a German locale: the program's own buttons and the
// standard buttons of Qt's question boxes alike (the latter through Qt's
// German texts, which the program loads at start-up).

#include "a131/aerator_dialog.h"
#include "a131/blower_dialogs.h"
#include "a131/design_dialog.h"
#include "a131/param_dialog.h"
#include "shell/language_module.h"
#include "tests/a131/dialog_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace velmora;

namespace {

// Words of English button texts (Qt's standard buttons and the like).
const QStringList kEnglishWords = {
    QStringLiteral("Cancel"),  QStringLiteral("Yes"),      QStringLiteral("No"),       QStringLiteral("Apply"),
    QStringLiteral("Close"),   QStringLiteral("Reset"),    QStringLiteral("Help"),     QStringLiteral("Save"),
    QStringLiteral("Open"),    QStringLiteral("Discard"),  QStringLiteral("Abort"),    QStringLiteral("Retry"),
    QStringLiteral("Ignore"),  QStringLiteral("Next"),     QStringLiteral("Back"),     QStringLiteral("Previous"),
    QStringLiteral("Finish"),  QStringLiteral("Add"),      QStringLiteral("Remove"),   QStringLiteral("Delete"),
    QStringLiteral("Insert"),  QStringLiteral("Edit"),     QStringLiteral("Browse"),   QStringLiteral("Select"),
    QStringLiteral("All"),     QStringLiteral("Restore"),  QStringLiteral("Defaults"), QStringLiteral("Don't"),
    QStringLiteral("Show"),    QStringLiteral("Hide"),     QStringLiteral("Continue"), QStringLiteral("Done"),
    QStringLiteral("Refresh"), QStringLiteral("First"),    QStringLiteral("Print"),    QStringLiteral("Preview"),
    QStringLiteral("Exit"),    QStringLiteral("Settings"), QStringLiteral("Options"),  QStringLiteral("New"),
    QStringLiteral("Clear"),   QStringLiteral("Confirm"),  QStringLiteral("Accept"),   QStringLiteral("Choose"),
};

// The texts of the buttons a window shows (mnemonics removed).
QStringList buttonTexts(QWidget* window)
{
    QStringList texts;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // Removing '&' drops the mnemonic marker, so "&Abbrechen" is compared as "Abbrechen", the
        // form the table's expected texts use.
        const QString text = b->text().remove(QLatin1Char('&')).trimmed();
        // isVisibleTo counts a button only if it would show with the window, so buttons on pages
        // not shown are left out; each text is kept once, and buttons with no text after trimming
        // are skipped.
        if (!text.isEmpty() && b->isVisibleTo(window) && !texts.contains(text)) texts << text;
    }
    return texts;
}

bool isEnglish(const QString& text)
{
    // A word is a run of letters, digits, underscores or apostrophes, so "Don't Save" yields
    // "Don't" and "Save", and both are listed; the lookup ignores case, and "OK" passes because it
    // is not in kEnglishWords.
    static const QRegularExpression words(QStringLiteral("[\\w']+"));
    for (auto m = words.globalMatch(text); m.hasNext();)
        if (kEnglishWords.contains(m.next().captured(), Qt::CaseInsensitive)) return true;
    return false;
}

void saveShot(QWidget* w, const QString& name)
{
    // Screenshots are written only when VELMORA_SCREENSHOT_DIR is set, as buttons_<name>.png in
    // that folder; a failed save is not reported.
    const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(QStringLiteral("%1/buttons_%2.png").arg(dir, name));
}

// Runs `open`, which shows a message or question box modally; the texts of
// the box's buttons are taken and the box is closed with its escape button.
QStringList boxButtons(const QString& name, const std::function<void()>& open, QWidget** parent = nullptr)
{
    QStringList texts;
    bool seen = false;
    // The zero-delay timer fires only when an event loop runs, which is inside the modal box that
    // open() shows; the lambda captures the locals by reference, so the box has to appear during
    // open().
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // When the active modal widget is no message box, nothing is read and seen stays false.
        if (!box) return;
        seen = true;
        texts = buttonTexts(box);
        // The box's parent goes back to the caller, which checks that the box belongs to the
        // catalogue window.
        if (parent) *parent = box->parentWidget();
        saveShot(box, name);
        // Answering with the escape button takes the same path as pressing Escape; a box without
        // one is rejected instead.
        if (QAbstractButton* b = box->escapeButton()) b->click();
        else box->reject();
    });
    open();
    // The placeholder starts with '(' so that everyButtonSpeaksGerman counts it with the English
    // texts and fails the row.
    if (!seen) texts << QStringLiteral("(no box shown)");
    return texts;
}

// The design dialog with the real message and question boxes.
class BoxesDlg : public testing::TestDlg {
public:
    using TestDlg::TestDlg;

protected:
    // Calls TA131Dlg's ShowMessage directly, past TestDlg's version, so messages come up as real
    // boxes that boxButtons can catch.
    void ShowMessage(const QString& text) override { TA131Dlg::ShowMessage(text); }
};

}  // namespace

class TestButtonTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::pinDialogLocale();
        // The German default locale is set once for the whole run, before init() builds any
        // dialog; cleanupTestCase restores the C locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // As the program does at start-up.
        m_qtTexts = LoadQtTranslations(QStringLiteral("DEU"));
    }

    void cleanupTestCase()
    {
        // Undoes initTestCase in reverse order.
        UnloadQtTranslations();
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        // Each row gets a fresh template folder, fresh sample catalogues and a fresh dialog, so
        // inserted rows or open windows from one row cannot reach the next.
        QVERIFY(testing::makeTemplateFolder(m_dir));
        const QString installed = testing::installSampleCatalogues();
        // installSampleCatalogues returns an error text, which is empty on success.
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        m_dlg = testing::makeDialog<BoxesDlg>();
        QVERIFY(m_dlg->ExecuteWord(QStringLiteral("InitData"), TModuleParam(QString()), 0, 0));
    }

    void cleanup()
    {
        // The dialog goes before the temporary folder it reads from.
        m_dlg.reset();
        m_dir.reset();
    }

    void everyButtonSpeaksGerman_data();
    void everyButtonSpeaksGerman();

private:
    // The button texts of one window of the table below.
    QStringList textsOf(const QString& window);

    // Set by LoadQtTranslations; when it is false, rows that need Qt's standard buttons are
    // skipped.
    bool m_qtTexts = false;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BoxesDlg> m_dlg;
};

void TestButtonTexts::everyButtonSpeaksGerman_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("qtTexts");  // shows Qt's standard buttons
    QTest::addColumn<QStringList>("someOf");  // texts the window must show among others

    QTest::newRow("blower editor") << QStringLiteral("Verdichter") << false
                                   << QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")};
    QTest::newRow("blower selection") << QStringLiteral("Gebläseauswahl") << false
                                      << QStringList{QStringLiteral("Hinzufügen")};
    QTest::newRow("aerator catalogue") << QStringLiteral("Belüfterdaten") << false << QStringList{};
    // These rows show Qt's standard Yes, No and Cancel buttons, whose German texts come only from
    // the loaded Qt translations.
    QTest::newRow("aerator catalogue: closing with changes")
        << QStringLiteral("Änderungen übernehmen?") << true
        << QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")};
    QTest::newRow("aerator catalogue: deleting") << QStringLiteral("Datensatz löschen?") << true
                                                 << QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")};
    // "OK" reads the same in both languages, so this box does not depend on Qt's translations.
    QTest::newRow("aerator catalogue: no number") << QStringLiteral("keine gültige Zahl") << false
                                                  << QStringList{QStringLiteral("OK")};
    QTest::newRow("parameter dialog") << QStringLiteral("Parameter") << false
                                      << QStringList{QStringLiteral("Abbruch"), QStringLiteral("Weiter"),
                                                     QStringLiteral("Standardwerte einstellen")};
    QTest::newRow("design dialog") << QStringLiteral("Berechnung") << false
                                   << QStringList{QStringLiteral("Abbruch"), QStringLiteral("Zurück"),
                                                  QStringLiteral("Weiter"), QStringLiteral("OK")};
}

QStringList TestButtonTexts::textsOf(const QString& window)
{
    BoxesDlg& dlg = *m_dlg;
    // The catalogue window is owned by the dialog and used by the branches after the named
    // windows.
    TDlgBel& bel = *dlg.DlgBel;
    if (window == QStringLiteral("Verdichter")) {
        // The editor is filled with sample values and only shown, not run modally, so its buttons
        // can be read straight away.
        TDlgEditVerd editor(&dlg);
        editor.SetBlower(QStringLiteral("Beispiel-Gebläse"), QStringLiteral("DK 25"), 700, 3000, 2800, 0.95, 1.0);
        editor.show();
        saveShot(&editor, QStringLiteral("blower_editor"));
        return buttonTexts(&editor);
    }
    if (window == QStringLiteral("Gebläseauswahl")) {
        // DlgVerd belongs to the dialog and outlives this call, so it is hidden again once read.
        dlg.DlgVerd->show();
        saveShot(dlg.DlgVerd, QStringLiteral("blower_selection"));
        const QStringList texts = buttonTexts(dlg.DlgVerd);
        dlg.DlgVerd->hide();
        return texts;
    }
    if (window == QStringLiteral("Parameter")) {
        TA131Par par(&dlg);
        par.show();
        saveShot(&par, QStringLiteral("parameters"));
        return buttonTexts(&par);
    }
    if (window == QStringLiteral("Berechnung")) {
        QStringList texts;
        // The hook runs when EDIT shows the dialog, and its return stands for the dialog's result;
        // Rejected keeps nothing.
        dlg.onShow = [&](testing::TestDlg& d) {
            d.resize(900, 650);
            d.show();
            // Every page in turn.
            for (int k = 0; k < d.PageControl1->count(); ++k) {
                d.Show(k);
                for (const QString& t : buttonTexts(&d))
                    if (!texts.contains(t)) texts << t;
                if (k == 24) saveShot(&d, QStringLiteral("design_dialog"));
            }
            return int(QDialog::Rejected);
        };
        dlg.ExecuteWord(QStringLiteral("EDIT"), TModuleParam(), 1, 1);
        return texts;
    }

    // The aerator catalogue and its boxes.
    dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0);
    QStringList texts;
    QWidget* parent = nullptr;
    if (window == QStringLiteral("Belüfterdaten")) {
        saveShot(&bel, QStringLiteral("aerators"));
        texts = buttonTexts(&bel);
    } else if (window == QStringLiteral("Änderungen übernehmen?")) {
        // A new row with a designation marked as modified leaves an unposted change, which makes
        // closing ask "Änderungen übernehmen?".
        bel.NavInsert->click();
        bel.edBEZ->setText(QStringLiteral("Probe"));
        bel.edBEZ->setModified(true);
        saveShot(&bel, QStringLiteral("aerators_new_row"));
        texts = boxButtons(QStringLiteral("close_question"), [&] { bel.close(); }, &parent);
    } else if (window == QStringLiteral("Datensatz löschen?")) {
        // The escape answer in boxButtons leaves the current row undeleted.
        texts = boxButtons(QStringLiteral("delete_question"), [&] { bel.NavDelete->click(); }, &parent);
    } else if (window == QStringLiteral("keine gültige Zahl")) {
        QLineEdit* q = bel.FieldEdit(0, QStringLiteral("qMAX"));
        // "x" in qMAX on page 0, marked as modified, makes Post refuse it and show the no-number
        // box.
        q->setText(QStringLiteral("x"));
        q->setModified(true);
        texts = boxButtons(QStringLiteral("no_number"), [&] { bel.Post(); }, &parent);
    }
    // Each box row must come from a box whose parent is the catalogue window; otherwise a marker
    // in parentheses fails the test.
    if (window != QStringLiteral("Belüfterdaten") && parent != &bel) texts << QStringLiteral("(box not the catalogue's)");
    // Cancel drops whatever the branch left unposted before the window is hidden.
    bel.Cancel();
    bel.hide();
    return texts;
}

void TestButtonTexts::everyButtonSpeaksGerman()
{
    QFETCH(QString, window);
    QFETCH(bool, qtTexts);
    QFETCH(QStringList, someOf);
    if (qtTexts && !m_qtTexts)
        QSKIP(qPrintable(QStringLiteral("Qt's German texts (qtbase_de.qm of qt6-translations-l10n) are not in %1")
                             .arg(QLibraryInfo::path(QLibraryInfo::TranslationsPath))));

    const QStringList texts = textsOf(window);
    // An empty list, meaning no buttons were found, fails as well.
    QVERIFY(!texts.isEmpty());
    QStringList english;
    for (const QString& t : texts)
        if (isEnglish(t) || t.startsWith(QLatin1Char('('))) english << t;
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
    // someOf stops a window that shows too few buttons from passing just because no English text
    // turned up.
    for (const QString& t : someOf) QVERIFY2(texts.contains(t), qPrintable(t + QStringLiteral(" not in ") + texts.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestButtonTexts)
#include "tst_button_texts.moc"
