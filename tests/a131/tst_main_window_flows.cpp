// The main window with the A 131 module, used as a new user would: a failed
// save, the pages after a cancelled or failed action, copying the result page,
// the message page's colours, the window title, dates and Qt's own texts.

#include "a131/aeration_pages.h"
#include "a131/design_dialog.h"
#include "a131/calc/aeration.h"
#include "core/calculation.h"
#include "core/load_case_stop.h"
#include "core/topic_messages.h"
#include "shell/frame_viewer.h"
#include "shell/language_module.h"
#include "shell/locale_format.h"
#include "shell/page_printer.h"
#include "shell/print_pagination.h"
#include "shell/startup.h"
#include "shell/edit_float.h"
#include "shell/html_label.h"
#include "shell/var_frame.h"
#include "a131/blower_dialogs.h"
#include "a131/notes_memo.h"
#include "core/rtf_notes.h"
#include "core/table_store.h"
#include "tests/a131/design_dialog_double.h"
#include "tests/a131/dialog_fixture.h"
#include "tests/core/file_faults.h"
#include "tests/core/german_message.h"
#include "tests/core/plant_fixture.h"
#include "tests/report/report_plants.h"
#include "tests/shell/main_form_support.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTableWidget>
#include <QTextTable>

#include <cmath>
#include <functional>
#include <utility>

#include <unistd.h>

#include <sqlite3.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The module with its modal dialog and its own message box replaced.
class TQuietA131 : public TA131Dlg {
public:
    using TA131Dlg::TA131Dlg;
    int DialogAnswer = QDialog::Rejected;
    QStringList Messages;

protected:
    int ShowDialog() override { return DialogAnswer; }
    void ShowMessage(const QString& text) override { Messages << text; }
};

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The selected blowers written with small pages, then the last page of their
// rows broken as a failing disk breaks it: SQLite reads the first rows and
// then reports "database disk image is malformed".  The number of rows
// still readable.
int writeDamagedBlowers(const QString& path, const MemTable& blowers)
{
    const QByteArray name = QFile::encodeName(path);
    if (!saveSelectedBlowers(name.toStdString(), blowers).ok) return -1;
    sqlite3* db = nullptr;
    int root = 0;
    if (sqlite3_open(name.constData(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA page_size=512; VACUUM;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'SelectedBlowers'", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW) root = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    QFile f(path);
    if (root < 2 || !f.open(QIODevice::ReadWrite)) return -1;
    QByteArray bytes = f.readAll();
    const qsizetype page = (root - 1) * 512;
    if (bytes.size() < page + 12 || bytes[page] != 0x05) return -1;  // not an interior page: rows on one page
    const auto* right = reinterpret_cast<const unsigned char*>(bytes.constData() + page + 8);
    const qsizetype last = ((right[0] << 24) | (right[1] << 16) | (right[2] << 8) | right[3]) - 1;
    bytes[last * 512] = 0;  // no page type
    f.seek(0);
    f.write(bytes);
    f.close();

    int readable = 0;
    db = nullptr;
    sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM SelectedBlowers", -1, &st, nullptr);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) ++readable;
    const bool malformed = rc == SQLITE_CORRUPT;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return malformed ? readable : -1;
}

// The message holds each expected text and reads German to its end.
void german(const QString& text, const QStringList& expected)
{
    for (const QString& e : expected) QVERIFY2(text.contains(e), qPrintable(text));
    const std::string foreign = velmora_test::foreignWordIn(text.toStdString());
    QVERIFY2(foreign.empty(), qPrintable(QString::fromStdString(foreign) + QStringLiteral(" in: ") + text));
}

double luminance(const QColor& c)
{
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

}  // namespace

class TestMainWindowFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainFormFixture> fx;
    QPointer<TQuietA131> a131;

    // The A 131 module in place of the test module.
    void useA131()
    {
        RegisterBuiltInModule(QStringLiteral("A131"), [this](QWidget* owner) {
            auto* m = new TQuietA131(owner);
            a131 = m;
            return m;
        });
    }

    // The design dialog of the dialog tests in place of the test module,
    // with the blower catalogue of the plants' blowers in the template folder.
    QPointer<TestDlg> testDlg;
    void useTestDialog()
    {
        RegisterBuiltInModule(QStringLiteral("A131"), [this](QWidget* owner) {
            auto* m = new TestDlg(owner);
            testDlg = m;
            return m;
        });
        QVERIFY(saveTableFile(QFile::encodeName(TemplatesPath + QStringLiteral("DE/comp1.dat")).toStdString(),
                              makeBlowerCatalogue()).ok);
    }

    // The welcome page of the template folder, offered at start.
    void withWelcomePage()
    {
        TMainFormFixture::ClearSettings(true);
        // The welcome page is looked for in the working folder.
        QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/templates/DE/intro.htm"),
                    QDir::current().absoluteFilePath(QStringLiteral("intro.htm")));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        fx = std::make_unique<TMainFormFixture>();
        QDir::setCurrent(fx->root->path());
    }
    void cleanup() { fx.reset(); }

private:
    // The full test plant (every load case, every scope), calculated.
    QString plantFile(const QString& name)
    {
        TData plant = makePlant();
        plant.F.Projekt.set("Testanlage Nord");
        CalculateAll(plant);
        const QString file = CalcDataPath + name;
        std::string error;
        if (!writeRecordFile(QFile::encodeName(file).toStdString(), plant)) qFatal("%s", error.c_str());
        return file;
    }

    // The record, notes and selected blowers of calculation `name`.
    static QStringList files(const QString& name)
    {
        return QStringList{CalcDataPath + name + QStringLiteral(".qde"), CalcDataPath + name + QStringLiteral(".qdx"),
                           CalcDataPath + name + QStringLiteral(".vda")};
    }

    // A calculation as someone may send it (`files` names its three files):
    // its notes, a readable sentence, nested deeper than the reader follows,
    // and its selected blowers in a table whose last rows are broken.
    void sendUnreadableCompanions(const QStringList& files)
    {
        const ReportPlant p = makeTwelveBlowerPlant();
        QVERIFY(writeRecordFile(QFile::encodeName(files[0]).toStdString(), p.data).ok);
        QCOMPARE(p.blowers.recordCount(), 12);
        const int readable = writeDamagedBlowers(files[2], p.blowers);
        QVERIFY2(readable > 0 && readable < 12, qPrintable(QString::number(readable)));
        TMainFormFixture::WriteFile(files[1], "{\\rtf1\\ansi Der Zulauf wurde 2023 neu gemessen.\\par " +
                                                  QByteArray(300, '{') + QByteArray(300, '}') + "}");
    }

    // The calculation sendUnreadableCompanions wrote: its three files and the
    // bytes of its notes and blowers as sent.
    struct SentCalculation {
        QStringList files;
        QByteArray notes;
        QByteArray blowers;
    };
    SentCalculation sentCalc;

    // Writes such a calculation and opens it in `form`, which names both
    // companion files it could not read.
    void openSentCalculation(TMainForm& form)
    {
        sentCalc.files = files(QStringLiteral("zwoelf"));
        sendUnreadableCompanions(sentCalc.files);
        sentCalc.notes = readBytes(sentCalc.files[1]);
        sentCalc.blowers = readBytes(sentCalc.files[2]);
        QVERIFY(form.OpenDataFile(sentCalc.files[0]));
        QCOMPARE(testDlg->messages.size(), 2);
    }

    // What a save said about companion files it kept as they were.
    static QString kept(const QString& file)
    {
        return QStringLiteral("\"%1\" wurden nicht überschrieben, weil sie nicht gelesen werden konnten").arg(file);
    }

    // Saves the calculation open in the test dialog as Ctrl+S does: saved,
    // and the one message of the save names each of `expected` (none: nothing said).
    void savedSaying(TMainForm& form, const QStringList& expected)
    {
        testDlg->messages.clear();
        form.FileSave->trigger();
        QVERIFY2(fx->dialogs.Messages.isEmpty(), qPrintable(fx->dialogs.MessageTexts().join('\n')));
        QVERIFY(!testDlg->DataChanges);
        if (expected.isEmpty()) {
            QVERIFY2(testDlg->messages.isEmpty(), qPrintable(testDlg->messages.join('\n')));
            return;
        }
        QCOMPARE(testDlg->messages.size(), 1);
        for (const QString& e : expected)
            QVERIFY2(testDlg->messages[0].contains(e), qPrintable(testDlg->messages[0]));
    }

private slots:

    // Saving into a folder that cannot take the file: one message that names
    // the file and the reason; the calculation stays changed.
    void failedSaveShowsOneMessage()
    {
        useA131();
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("erste.qde"))));
        a131->DataChanges = true;
        // (A folder without write permission fails the same way for a normal
        // user; the tests may run as root, who may write anywhere.)
        const QString target = fx->root->filePath(QStringLiteral("schreibgeschützt/zweite.qde"));
        fx->dialogs.SaveNames = {target};
        QVERIFY(!form.SaveCalculationAs());
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(a131->Messages.isEmpty());
        const QString text = fx->dialogs.Messages.constFirst().text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(target)), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\(.+\\)"))), qPrintable(text));  // the reason
        QVERIFY(a131->DataChanges);
        QVERIFY(!QFileInfo::exists(target));
    }

    // What the user is told when a calculation cannot be opened or saved, or
    // its selected blowers cannot be read: German from the first to the last
    // word, with the reason in German words, naming no table.
    void failuresAreToldInGerman()
    {
        useA131();
        TMainForm& form = fx->Create();

        // A calculation that does not exist.
        const QString missing = CalcDataPath + QStringLiteral("fehlt.qde");
        QVERIFY(!form.OpenDataFile(missing));
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        german(fx->dialogs.Messages.takeFirst().text, {QStringLiteral("\"%1\" ist nicht vorhanden").arg(missing)});

        // Selected blowers that are no table file, then ones with a broken page.
        const QString file = fx->MakeDataFile(QStringLiteral("anlage.qde"));
        const QString vda = CalcDataPath + QStringLiteral("anlage.vda");
        for (int broken = 0; broken < 2; ++broken) {
            if (broken) QVERIFY(writeDamagedBlowers(vda, makeTwelveBlowerPlant().blowers) > 0);
            else TMainFormFixture::WriteFile(vda, "Dies ist keine Tabellendatei.\r\n");
            a131->Messages.clear();
            QVERIFY(form.OpenDataFile(file));
            QVERIFY2(fx->dialogs.Messages.isEmpty(), qPrintable(fx->dialogs.MessageTexts().join('\n')));
            QCOMPARE(a131->Messages.size(), 1);
            german(a131->Messages.constFirst(), {QStringLiteral("Die Datei der gewählten Gebläse \"%1\"").arg(vda),
                                                QStringLiteral("beschädigt oder keine Tabellendatei")});
        }

        // Saved into a folder that does not exist.
        const QString folder = fx->root->filePath(QStringLiteral("fehlt"));
        fx->dialogs.SaveNames = {folder + QStringLiteral("/anlage.qde")};
        QVERIFY(!form.SaveCalculationAs());
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        german(fx->dialogs.Messages.takeFirst().text,
               {QStringLiteral("Die Berechnung wurde nicht gespeichert."),
                QStringLiteral("der Ordner \"%1\" ist nicht vorhanden").arg(QDir::toNativeSeparators(folder))});
    }

    // A calculation without read permission: the reason in German words.
    void fileWithoutReadPermissionIsToldInGerman()
    {
        if (::geteuid() == 0) QSKIP("running as root, who may read a file without read permission");
        useA131();
        TMainForm& form = fx->Create();
        const QString file = fx->MakeDataFile(QStringLiteral("anlage.qde"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        const bool opened = form.OpenDataFile(file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!opened);
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        german(fx->dialogs.Messages.takeFirst().text, {QStringLiteral("keine Berechtigung")});
    }

    // A save whose last file cannot be renamed into place, and whose record
    // then cannot get its previous file back: nothing is lost - the previous
    // record lies beside it, and the one message says where - and the
    // calculation stays changed.
    void previousFileThatCannotBePutBackIsKept()
    {
        namespace faults = velmora_test::faults;
        useA131();
        TMainForm& form = fx->Create();
        const QString file = fx->MakeDataFile(QStringLiteral("anlage.qde"));
        const QByteArray before = readBytes(file);
        QVERIFY(form.OpenDataFile(file));
        a131->Data().F.Projekt.set("Testanlage Süd");
        a131->DataChanges = true;
        const QString blowers = fx->root->filePath(QStringLiteral("data/anlage.vda"));
        faults::failRename(QFile::encodeName(blowers).toStdString(), 1);
        faults::failRename(QFile::encodeName(file).toStdString(), 2);
        const bool saved = form.SaveCalculation();
        faults::reset();

        QVERIFY(!saved);
        QVERIFY(a131->DataChanges);
        QCOMPARE(form.FileId(), file);
        const QString kept = file + QStringLiteral(".bak");
        QCOMPARE(readBytes(kept), before);
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(a131->Messages.isEmpty());
        const QString text = fx->dialogs.Messages.constFirst().text;
        QVERIFY2(text.contains(QStringLiteral("\"%1\" kann nicht gespeichert werden").arg(blowers)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("die vorige liegt unter \"%1\"").arg(kept)), qPrintable(text));
        // The file named holds the new record, the kept one the old.
        TData record;
        QVERIFY(readRecordFile(QFile::encodeName(file).toStdString(), record).ok);
        QCOMPARE(QString::fromStdString(record.F.Projekt.get()), QStringLiteral("Testanlage Süd"));
    }

    // The folder cannot be flushed after the files were renamed into place:
    // the calculation is saved and no longer changed, it carries the new
    // name, and the one message says so together with the failed flush.
    void saveWhoseFolderCannotBeFlushed()
    {
        namespace faults = velmora_test::faults;
        useA131();
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("erste.qde"))));
        a131->DataChanges = true;
        const QString folder = QDir(fx->root->filePath(QStringLiteral("neu"))).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/zweite.qde");
        fx->dialogs.SaveNames = {target};
        faults::failFolderFlush(QFile::encodeName(folder).toStdString());
        const bool saved = form.SaveCalculationAs();
        faults::reset();

        QVERIFY(saved);
        QVERIFY(!a131->DataChanges);
        QCOMPARE(form.FileId(), target);
        QVERIFY(fx->dialogs.Messages.isEmpty());
        QCOMPARE(a131->Messages.size(), 1);
        const QString text = a131->Messages.constFirst();
        QVERIFY2(text.contains(QStringLiteral("\"%1\"").arg(target)) && text.contains(QStringLiteral("wurden gespeichert")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("der Ordner \"%1\" konnte danach nicht").arg(folder)), qPrintable(text));
        TData record;
        QVERIFY(readRecordFile(QFile::encodeName(target).toStdString(), record).ok);
    }

    // Notes the reader refuses and a damaged blower table, as a calculation
    // someone sent may have: a save leaves both files as they were and says
    // so, a save under another name copies them unchanged, until the user
    // gives that part new content; another calculation opened afterwards
    // keeps nothing of them.
    void unreadCompanionFilesAreNotEmptiedBySaving()
    {
        useTestDialog();
        QPointer<TestDlg>& dlg = testDlg;
        TMainForm& form = fx->Create();
        openSentCalculation(form);
        if (QTest::currentTestFailed()) return;
        const auto& [sent, notesBytes, blowerBytes] = sentCalc;
        QVERIFY2(dlg->messages[0].contains(QStringLiteral("zu tief verschachtelt (mehr als 256 Gruppen)")),
                 qPrintable(dlg->messages[0]));
        QVERIFY2(dlg->messages[1].contains(QStringLiteral("beschädigt oder keine Tabellendatei")), qPrintable(dlg->messages[1]));
        // Each message names its file once and says what a save does with it.
        for (int i : {0, 1}) {
            QCOMPARE(dlg->messages[i].count(QFileInfo(sent[i + 1]).fileName()), 1);
            QVERIFY2(dlg->messages[i].contains(QStringLiteral("Beim Speichern bleibt die Datei unverändert")),
                     qPrintable(dlg->messages[i]));
        }
        QCOMPARE(dlg->dG.recordCount(), 0);
        form.UpdateActions();  // as the first idle moment does

        // Saved as it is: both files keep their bytes, and the one message names them.
        const auto saved = [&](const QStringList& expected) { savedSaying(form, expected); };
        saved({kept(sent[1]), kept(sent[2])});
        QCOMPARE(readBytes(sent[1]), notesBytes);
        QCOMPARE(readBytes(sent[2]), blowerBytes);

        // Saved under another name: the new calculation gets both files unchanged.
        const QStringList copy = files(QStringLiteral("kopie"));
        fx->dialogs.SaveNames = {copy[0]};
        dlg->messages.clear();
        QVERIFY(form.SaveCalculationAs());
        QCOMPARE(dlg->messages.size(), 1);
        for (int i : {1, 2}) {
            QVERIFY2(dlg->messages[0].contains(QStringLiteral("\"%1\" konnten nicht gelesen werden; sie "
                                                              "wurden unverändert nach \"%2\" kopiert")
                                                   .arg(sent[i], copy[i])),
                     qPrintable(dlg->messages[0]));
        }
        QCOMPARE(readBytes(copy[1]), notesBytes);
        QCOMPARE(readBytes(copy[2]), blowerBytes);
        QCOMPARE(readBytes(sent[1]), notesBytes);
        QCOMPARE(readBytes(sent[2]), blowerBytes);
        saved({kept(copy[1]), kept(copy[2])});

        // A blower chosen and confirmed: the blowers are written, the notes still kept.
        dlg->onShow = [](TestDlg& d) {
            addFromCatalogue(d, 0);
            return d.PressOK();
        };
        QVERIFY(form.ExecuteCommand(QStringLiteral("EDITDLG 25")));
        QCOMPARE(dlg->dG.recordCount(), 1);
        saved({kept(copy[1])});
        QVERIFY(!dlg->messages[0].contains(copy[2]));
        MemTable blowers;
        QVERIFY(loadSelectedBlowers(QFile::encodeName(copy[2]).toStdString(), blowers).ok);
        QCOMPARE(blowers.recordCount(), 1);
        QCOMPARE(readBytes(copy[1]), notesBytes);

        // Notes typed: they are written too, and nothing more is said.
        dlg->onShow = [](TestDlg& d) {
            d.Memo1->setFocus();
            QTest::keyClicks(d.Memo1, QStringLiteral("Zulauf 2024 erneut gemessen."));
            return d.PressOK();
        };
        QVERIFY(form.ExecuteCommand(QStringLiteral("EDITDLG 1")));
        QVERIFY(dlg->DataChanges);
        saved({});
        Notes notes;
        QVERIFY(loadNotesFile(QFile::encodeName(copy[1]).toStdString(), notes).ok);
        QCOMPARE(QString::fromStdString(notes.plainText()), QStringLiteral("Zulauf 2024 erneut gemessen."));
        QCOMPARE(readBytes(sent[1]), notesBytes);
        QCOMPARE(readBytes(sent[2]), blowerBytes);

        // The damaged calculation again, then another one: that one saves its own, empty, files.
        dlg->messages.clear();
        QVERIFY(form.OpenDataFile(sent[0]));
        QCOMPARE(dlg->messages.size(), 2);
        const QStringList other = files(QStringLiteral("andere"));
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("andere.qde"))));
        saved({});
        QVERIFY(loadNotesFile(QFile::encodeName(other[1]).toStdString(), notes).ok);
        QVERIFY(notes.empty());
        QVERIFY(loadSelectedBlowers(QFile::encodeName(other[2]).toStdString(), blowers).ok);
        QCOMPARE(blowers.recordCount(), 0);
        QCOMPARE(readBytes(sent[1]), notesBytes);
        QCOMPARE(readBytes(sent[2]), blowerBytes);
    }

    // An edit that leaves no notes gives no new notes: a letter typed and
    // undone, a letter typed and deleted, or only blanks and empty lines,
    // confirmed with OK, leave notes that could not be read as they were, and
    // the save says so; a blower chosen and removed again leaves the blower
    // file so.  Notes that hold text are written, also when the dialog was
    // left with "Abbruch" after typing them: the memo keeps and shows them.
    void unreadCompanionFilesSurviveAnEditThatLeavesNothing()
    {
        useTestDialog();
        QPointer<TestDlg>& dlg = testDlg;
        TMainForm& form = fx->Create();
        openSentCalculation(form);
        if (QTest::currentTestFailed()) return;
        const auto& [sent, notesBytes, blowerBytes] = sentCalc;
        dlg->messages.clear();
        form.UpdateActions();  // as the first idle moment does

        using Keys = std::function<void(QWidget*)>;
        // The notes page opened, the keys typed into the notes, and the dialog left with `answer`.
        const auto typed = [&](const Keys& keys, int answer) {
            dlg->onShow = [&keys, answer](TestDlg& d) {
                d.Memo1->setFocus();
                keys(d.Memo1);
                return answer == QDialog::Accepted ? d.PressOK() : answer;
            };
            dlg->messages.clear();
            return form.ExecuteCommand(QStringLiteral("EDITDLG 1"));
        };
        const QList<std::pair<const char*, Keys>> noText = {
            {"typed and undone",
             [](QWidget* m) {
                 QTest::keyClick(m, Qt::Key_X);
                 QTest::keyClick(m, Qt::Key_Z, Qt::ControlModifier);
             }},
            {"typed and deleted",
             [](QWidget* m) {
                 QTest::keyClick(m, Qt::Key_X);
                 QTest::keyClick(m, Qt::Key_Backspace);
             }},
            {"blanks and empty lines",
             [](QWidget* m) {
                 QTest::keyClicks(m, QStringLiteral("  \t"));
                 QTest::keyClick(m, Qt::Key_Return);
                 QTest::keyClick(m, Qt::Key_Return);
             }},
        };
        for (const auto& [what, keys] : noText) {
            QVERIFY2(typed(keys, QDialog::Accepted), what);
            QVERIFY2(dlg->messages.isEmpty(), qPrintable(dlg->messages.join('\n')));
            savedSaying(form, {kept(sent[1]), kept(sent[2])});
            QVERIFY2(readBytes(sent[1]) == notesBytes, what);
        }

        // A blower chosen and confirmed, then removed and confirmed.
        dlg->onShow = [](TestDlg& d) {
            addFromCatalogue(d, 0);
            return d.PressOK();
        };
        QVERIFY(form.ExecuteCommand(QStringLiteral("EDITDLG 25")));
        QCOMPARE(dlg->dG.recordCount(), 1);
        dlg->onShow = [](TestDlg& d) {
            d.DelVerd->trigger();
            return d.PressOK();
        };
        QVERIFY(form.ExecuteCommand(QStringLiteral("EDITDLG 25")));
        QCOMPARE(dlg->dG.recordCount(), 0);
        QVERIFY(dlg->DataChanges);
        savedSaying(form, {kept(sent[1]), kept(sent[2])});
        QCOMPARE(readBytes(sent[1]), notesBytes);
        QCOMPARE(readBytes(sent[2]), blowerBytes);

        // Saved under another name after such an edit: both files are copied unchanged.
        const QStringList copy = files(QStringLiteral("kopie"));
        fx->dialogs.SaveNames = {copy[0]};
        QVERIFY(typed(noText[1].second, QDialog::Accepted));
        dlg->messages.clear();
        QVERIFY(form.SaveCalculationAs());
        QCOMPARE(dlg->messages.size(), 1);
        QVERIFY2(dlg->messages[0].contains(QStringLiteral("wurden unverändert nach \"%1\" kopiert").arg(copy[1])),
                 qPrintable(dlg->messages[0]));
        QCOMPARE(readBytes(copy[1]), notesBytes);
        QCOMPARE(readBytes(copy[2]), blowerBytes);

        // Notes typed over the blanks, then "Abbruch": the notes stay in the
        // memo, and the save writes them and keeps only the blowers.
        QVERIFY(typed(
            [](QWidget* m) {
                QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(m, QStringLiteral("Zulauf 2024 erneut gemessen."));
            },
            QDialog::Rejected));
        QVERIFY(dlg->DataChanges);
        QCOMPARE(dlg->Memo1->toPlainText(), QStringLiteral("Zulauf 2024 erneut gemessen."));
        savedSaying(form, {kept(copy[2])});
        QVERIFY2(!dlg->messages[0].contains(copy[1]), qPrintable(dlg->messages[0]));
        Notes notes;
        QVERIFY(loadNotesFile(QFile::encodeName(copy[1]).toStdString(), notes).ok);
        QCOMPARE(QString::fromStdString(notes.plainText()), QStringLiteral("Zulauf 2024 erneut gemessen."));
        QCOMPARE(readBytes(sent[1]), notesBytes);
    }

    // The welcome page's links to open and to create a calculation, cancelled:
    // the welcome page is shown again, not an empty window.
    void cancelledWelcomeActionsKeepTheWelcomePage()
    {
        useA131();
        withWelcomePage();
        TMainForm& form = fx->Create();
        form.UpdateActions();
        QCOMPARE(form.pcResult->currentWidget(), form.tsIntro);

        QVERIFY(form.ExecuteCommand(QStringLiteral("FILEOPEN")));  // the file dialog is cancelled
        QCOMPARE(fx->dialogs.OpenRequests.size(), 1);
        QVERIFY(form.pcResult->isVisibleTo(&form));
        QCOMPARE(form.pcResult->currentWidget(), form.tsIntro);
        QVERIFY(form.IntroViewer->toPlainText().contains(QStringLiteral("Neue Berechnung")));

        QVERIFY(form.ExecuteCommand(QStringLiteral("FILENEW")));  // the wizard is cancelled
        QVERIFY(!form.HasFile());
        QVERIFY(form.pcResult->isVisibleTo(&form));
        QCOMPARE(form.pcResult->currentWidget(), form.tsIntro);

        // With a calculation open, a cancelled open keeps its result page.
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("erste.qde"))));
        form.ViewMessagesExecute();
        QVERIFY(form.ExecuteCommand(QStringLiteral("FILEOPEN")));
        QVERIFY(form.pcResult->isVisibleTo(&form));
        QCOMPARE(form.pcResult->currentWidget(), form.tsMessage);
        QCOMPARE(form.statusBar()->currentMessage(), QDir::toNativeSeparators(form.FileId()));
    }

    // A start with a file that does not exist: the message, then the start
    // as without a file; the status bar names no file.
    void missingCommandLineFile()
    {
        useA131();
        withWelcomePage();
        const QString missing = fx->root->filePath(QStringLiteral("data/fehlt.qde"));
        TMainForm& form = fx->Create({missing});
        QCOMPARE(fx->dialogs.Messages.size(), 1);
        QVERIFY(fx->dialogs.Messages.constFirst().text.contains(QStringLiteral("nicht vorhanden")));
        QVERIFY(form.statusBar()->currentMessage().isEmpty());
        QVERIFY(form.StartDue());
        form.UpdateActions();
        QVERIFY(form.pcResult->isVisibleTo(&form));
        QCOMPARE(form.pcResult->currentWidget(), form.tsIntro);
        QVERIFY(form.FileId().isEmpty());
    }

    // Two load cases without inflow: the message page names the stop of each
    // once, in red, and no message of theirs reads a result they did not reach.
    void messagePageNamesEachStoppedLoadCaseOnce()
    {
        useA131();
        TMainForm& form = fx->Create();
        TData plant = makePlant();
        plant.L[LoadCase::MaxSauerstoff].QD = 0;
        plant.L[LoadCase::MittlSauerstoff].QD = 0;
        CalculateAll(plant);
        const QString file = CalcDataPath + QStringLiteral("abbruch.qde");
        QVERIFY(writeRecordFile(QFile::encodeName(file).toStdString(), plant).ok);
        QVERIFY(form.OpenDataFile(file));
        form.resize(900, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.ViewMessagesExecute();
        const QString lines = form.MessageLines().join(QLatin1Char('\n'));
        const QString shown = form.MsgAll->text();
        for (int k : {LoadCase::MaxSauerstoff, LoadCase::MittlSauerstoff}) {
            const QString stop = QString::fromStdString(LoadCaseStopText(plant, k, LastLoadCaseRun(plant, k)));
            QVERIFY(stop.contains(QStringLiteral("kein Zulauf")));
            QCOMPARE(lines.count(QString::fromStdString(RedMessage(stop.toStdString()))), 1);
            QCOMPARE(shown.count(stop), 1);
        }
        QVERIFY(!shown.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }

    // An aeration that stops on page 25 (no aerators), confirmed with OK,
    // saved and opened again: the message page and the print preview name
    // the stop; page 26 shows "-" and no check, also after reopening.
    void aerationStopIsNamedAfterSaveAndReopen()
    {
        useTestDialog();
        QPointer<TestDlg>& dlg = testDlg;
        TMainForm& form = fx->Create();
        const ReportPlant p = makeTwelveBlowerPlant();
        const QString file = CalcDataPath + QStringLiteral("zwoelf.qde");
        QVERIFY(writeRecordFile(QFile::encodeName(file).toStdString(), p.data).ok);
        QVERIFY(saveSelectedBlowers(QFile::encodeName(CalcDataPath + QStringLiteral("zwoelf.vda")).toStdString(),
                                    p.blowers).ok);
        QVERIFY(form.OpenDataFile(file));
        QVERIFY(dlg);

        // Page 26 shows the checks of a calculated plant.
        const auto overview = [](TestDlg& d) {
            d.Show(25);
            TAerationPages* a = d.Aeration;
            return QList<QLabel*>{a->stOCerf, a->stQLerf, a->stOCvorh, a->stQLvorh, a->stOCDiff, a->stQLDiff,
                                  a->st_PKges, a->st_dPmax, a->stOCmin, a->stQLmin};
        };
        const auto showsNoResult = [&overview](TestDlg& d) {
            for (QLabel* l : overview(d)) QCOMPARE(l->text(), QStringLiteral("-"));
            for (QLabel* l : {d.Aeration->stOCDiff, d.Aeration->stQLDiff})
                QCOMPARE(l->palette().color(QPalette::WindowText), d.Aeration->stOCerf->palette().color(QPalette::WindowText));
            for (int r = 0; r < d.Aeration->DBGrid2->rowCount(); ++r)
                QCOMPARE(d.Aeration->DBGrid2->item(r, 2)->text(), QStringLiteral("-"));
            QVERIFY(d.MsgQL->HTMLText().contains(QStringLiteral("Belüftung: Berechnung bei Schritt 1 (Belüftergröße)")));
        };
        QString stop;
        dlg->onShow = [&](TestDlg& d) {
            [&] {
                QCOMPARE(d.ActivePageIndex(), 24);
                QCOMPARE(overview(d).at(4)->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
            }();
            // Page 25: no aerators.
            d.Show(24);
            TEditFloat* count = d.Aeration->VarAnzBel->Edit;
            count->setFocus();
            count->selectAll();
            QTest::keyClick(count, Qt::Key_Delete);
            QTest::keyClicks(count, QStringLiteral("0"));
            QTest::keyClick(count, Qt::Key_Return);
            stop = QString::fromStdString(AerationStopText(LastAerationRun(d.DlgData, d.dG, d.DataModul->g)));
            [&] { QVERIFY(d.Aeration->MsgAeration24->HTMLText().contains(stop.toHtmlEscaped())); }();
            [&] { showsNoResult(d); }();
            return d.PressOK();
        };
        QVERIFY(form.ExecuteCommand(QStringLiteral("EDITDLG 25")));
        QVERIFY2(stop.contains(QStringLiteral("keine Belüfter")), qPrintable(stop));
        QVERIFY(!IsCalculated(dlg->Data().A.SOTRmax));

        // Saved, another calculation opened, this one opened again.
        fx->dialogs.SaveNames = {CalcDataPath + QStringLiteral("gestoppt.qde")};
        QVERIFY(form.SaveCalculationAs());
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("andere.qde"))));
        QVERIFY(form.OpenDataFile(CalcDataPath + QStringLiteral("gestoppt.qde")));
        form.ViewMessagesExecute();
        QCOMPARE(form.MessageLines().join(QString()).count(stop.toHtmlEscaped()), 1);
        QCOMPARE(form.MsgAll->text().count(stop), 1);
        form.FilePrintPreviewExecute();
        const QString printed = form.ReportViewer->document()->toPlainText();
        QCOMPARE(printed.count(stop), 1);
        QVERIFY(!printed.contains(QStringLiteral("deckt den maximalen Bedarf")));
        QVERIFY(fx->dialogs.Messages.isEmpty());

        // Page 26 of the reopened calculation: "-" and no check.
        dlg->onShow = [&](TestDlg& d) {
            [&] { showsNoResult(d); }();
            return int(QDialog::Rejected);
        };
        QVERIFY(form.ExecuteCommand(QStringLiteral("EDITDLG 26")));
        QCOMPARE(dlg->shows, 2);
    }

    // Ctrl+A, Ctrl+C on the result page put the page's text on the clipboard;
    // so does the copy action.
    void copyResultPage()
    {
        useA131();
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(plantFile(QStringLiteral("erste.qde"))));
        form.UpdateActions();
        form.resize(900, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.ScreenViewer->IsFrameSet());
        THtmlViewer* viewer = form.ScreenViewer->ActiveViewer();
        viewer->setFocus();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(viewer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(viewer, Qt::Key_C, Qt::ControlModifier);
        QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.contains(QStringLiteral("Testanlage Nord")), qPrintable(copied.left(200)));
        QVERIFY(copied.contains(QStringLiteral("Lastfall im Detail")));

        QGuiApplication::clipboard()->clear();
        QVERIFY(form.EditCopy->isEnabled());
        form.EditCopy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // A link with a place of the page behind the command ("SETINDEX 2#detail"):
    // the command runs and the page shows that place, not its top.
    void linkToAPlaceOfThePage()
    {
        useA131();
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(plantFile(QStringLiteral("erste.qde"))));
        form.resize(700, 400);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        THtmlViewer* viewer = form.ScreenViewer->ActiveViewer();
        QCOMPARE(viewer->verticalScrollBar()->value(), 0);
        form.ScreenViewerHotSpotTargetClick(QStringLiteral("SETINDEX 1#detail"));
        QCOMPARE(int(form.Idx), 1);
        viewer = form.ScreenViewer->ActiveViewer();
        QTRY_VERIFY(viewer->verticalScrollBar()->value() > 0);
        // The heading of the detail view is at the top of the viewer.
        const QTextCursor heading = viewer->document()->find(QStringLiteral("Lastfall im Detail"));
        QVERIFY(!heading.isNull());
        QVERIFY(qAbs(viewer->cursorRect(heading).top()) < 40);
    }

    // Every colour of the message page reads as well as the result page.
    void messagePageIsReadable()
    {
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("erste.qde"))));
        fx->module->UseCanned = true;
        fx->module->Canned[QStringLiteral("RZ;VE")] = {
            QStringLiteral("<font color=\"#FF0000\">Fehler<br></font>"),
            QStringLiteral("<font color=\"#0000FF\">Hinweis<br></font>"),
            QStringLiteral("<font color=\"#008000\">eingehalten<br></font>"),
            QStringLiteral("<font color=\"#808080\">Vorschlag<br></font>")};
        form.ViewMessagesExecute();
        // The page keeps the messages as the module gave them ...
        QVERIFY(form.MessageLines().join(QString()).contains(QStringLiteral("#808080")));
        // ... and shows every colour with a contrast of at least 4.5:1.
        const QColor background = form.MsgBoxAll->viewport()->palette().color(QPalette::Window);
        QVERIFY(contrast(form.MsgAll->palette().color(QPalette::WindowText), background) >= 4.5);
        const QString shown = form.MsgAll->text();
        static const QRegularExpression colour(QStringLiteral("color=\"(#[0-9A-Fa-f]{6})\""));
        int colours = 0;
        for (auto it = colour.globalMatch(shown); it.hasNext(); ++colours) {
            const QColor c(it.next().captured(1));
            QVERIFY2(contrast(c, background) >= 4.5, qPrintable(c.name()));
        }
        QCOMPARE(colours, 4);
    }

    // The caption names the product once: Qt adds no name of its own.
    void titleNamesTheProductOnce()
    {
        SetApplicationTitle();
        QCOMPARE(ApplicationTitle(), QStringLiteral("Velmora"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        TMainForm& form = fx->Create();
        QVERIFY(form.OpenDataFile(fx->MakeDataFile(QStringLiteral("erste.qde"))));
        QCOMPARE(form.windowTitle(), QStringLiteral("Velmora - ") + QDir::toNativeSeparators(form.FileId()));
    }

    // Dates with four-digit years, in the locale's order.
    void datesWithFourDigitYears()
    {
        QCOMPARE(QString::fromStdString(NumberFormatFromLocale(QLocale(QLocale::German, QLocale::Germany)).shortDateFormat),
                 QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(QString::fromStdString(NumberFormatFromLocale(QLocale(QLocale::English, QLocale::UnitedStates)).shortDateFormat),
                 QStringLiteral("M/d/yyyy"));
        QCOMPARE(QString::fromStdString(
                     formatDate(46370.0, NumberFormatFromLocale(QLocale(QLocale::German, QLocale::Germany)))),
                 QStringLiteral("14.12.2026"));
    }

    // The standard print report of the full test plant through the print
    // dialog into a PDF (VELMORA_REPORT_PDF keeps it for a look).
    void printedReport_data()
    {
        QTest::addColumn<int>("plant");  // -1: the full test plant, else one of the report plants
        QTest::addRow("erste") << -1;
        const std::vector<testing::ReportPlant> plants = testing::makeReportPlants();
        for (int i = 0; i < static_cast<int>(plants.size()); ++i)
            QTest::addRow("%s", plants[static_cast<std::size_t>(i)].name.c_str()) << i;
    }
    void printedReport()
    {
        QFETCH(int, plant);
        useA131();
        TMainForm& form = fx->Create();
        QString file;
        if (plant < 0) {
            file = plantFile(QStringLiteral("erste.qde"));
        } else {
            const testing::ReportPlant p = testing::makeReportPlants().at(static_cast<std::size_t>(plant));
            file = CalcDataPath + QString::fromStdString(p.name) + QStringLiteral(".qde");
            const QString vda = CalcDataPath + QString::fromStdString(p.name) + QStringLiteral(".vda");
            QVERIFY(writeRecordFile(QFile::encodeName(file).toStdString(), p.data));
            QVERIFY(saveSelectedBlowers(QFile::encodeName(vda).toStdString(), p.blowers));
        }
        QVERIFY(form.OpenDataFile(file));
        // VELMORA_REPORT_PDF=FOLDER keeps the printed reports there.
        const QString keep = qEnvironmentVariable("VELMORA_REPORT_PDF");
        fx->dialogs.PdfFile = keep.isEmpty() ? fx->root->filePath(QStringLiteral("bericht.pdf"))
                                             : QDir(keep).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        form.FilePrintExecute();
        QVERIFY(fx->dialogs.Messages.isEmpty());
        QCOMPARE_GT(QFileInfo(fx->dialogs.PdfFile).size(), 1000);

        // The pages as the print path lays them out (A4, the report's margins).
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fx->root->filePath(QStringLiteral("seiten.pdf")));
        printer.setFullPage(true);
        const TPagePrinter printed(*form.ReportViewer->document(), printer, QMarginsF(2.0, 2.0, 1.5, 3.0));
        const TPrintPages& pages = printed.Pages();
        const QTextDocument& doc = printed.Document();
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        QCOMPARE_GT(pages.Count(), 3);
        auto pageOf = [&](qreal y) { return pages.PageAt(y); };
        int tablesWithHeader = 0, repeatedHeaders = 0, headings = 0;
        for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table) continue;
            const int headerRows = table->format().headerRowCount();
            if (headerRows > 0) ++tablesWithHeader;
            // Every cell draws its border (collapsed borders vanish in a PDF viewer).
            QVERIFY(table->format().border() > 0);
            QVERIFY(!table->format().borderCollapse());
            QHash<int, int> rowsOnPage;
            const int tablePage = pageOf(layout->frameBoundingRect(table).top() + 1);
            for (int r = 0; r < table->rows(); ++r) {
                // Every row on one page.
                qreal top = 1e12, bottom = -1e12;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.row() != r || cell.column() != c) continue;
                    top = qMin(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
                    bottom = qMax(bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
                    // Header cells break between words only.
                    if (r >= headerRows) continue;
                    for (QTextBlock b = cell.firstCursorPosition().block();
                         b.isValid() && b.position() <= cell.lastCursorPosition().position(); b = b.next()) {
                        for (int l = 1; l < b.layout()->lineCount(); ++l) {
                            const int at = b.layout()->lineAt(l).textStart();
                            const QChar before = b.text().at(at - 1);
                            QVERIFY2(before.isSpace() || before == QChar(0x200B) || before == QLatin1Char('-'),
                                     qPrintable(QStringLiteral("broken word: ") + b.text()));
                        }
                    }
                }
                QVERIFY2(pageOf(top) == pageOf(bottom - 0.5),
                         qPrintable(QStringLiteral("row %1 split: ").arg(r) +
                                    table->cellAt(r, 0).firstCursorPosition().block().text()));
                if (r >= headerRows) ++rowsOnPage[pageOf(top)];
                // The rest of a table without header rows shows its heading.
                if (headerRows == 0 && pageOf(top) > tablePage) QVERIFY(pages.At(pageOf(top)).HeaderHeight() > 0);
                // A table continued on a later page shows its header rows there.
                if (headerRows > 0 && r >= headerRows && pageOf(top) > pageOf(layout->frameBoundingRect(table).top())) {
                    const TPrintPages::Page& page = pages.At(pageOf(top));
                    QVERIFY(page.HeaderHeight() > 0);
                    QCOMPARE(pageOf(page.HeaderTop + 0.5), pageOf(layout->frameBoundingRect(table).top()));
                    ++repeatedHeaders;
                }
            }
            // No page with only a few rows of a table.
            const int bodyRows = table->rows() - headerRows;
            for (auto it = rowsOnPage.cbegin(); it != rowsOnPage.cend(); ++it)
                if (rowsOnPage.size() > 1)
                    QVERIFY2(it.value() >= qMin(10, bodyRows / 2),
                             qPrintable(QStringLiteral("%1 rows alone on page %2: ").arg(it.value()).arg(it.key() + 1) +
                                        table->cellAt(0, 0).firstCursorPosition().block().text()));
        }
        QCOMPARE_GE(tablesWithHeader, 1);
        QCOMPARE_GT(repeatedHeaders, 0);
        // Every heading on the page of what follows it.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() == 0 || doc.rootFrame() != doc.frameAt(b.position())) continue;
            ++headings;
            const qreal next = b.next().isValid() ? layout->blockBoundingRect(b.next()).top() : 0;
            QTextCursor after(b.next());
            qreal following = next;
            if (QTextTable* t = after.currentTable()) following = layout->frameBoundingRect(t).top() + 1;
            QVERIFY2(pageOf(layout->blockBoundingRect(b).bottom() - 0.5) == pageOf(following + 0.5),
                     qPrintable(QStringLiteral("heading alone: ") + b.text()));
        }
        QCOMPARE_GT(headings, 5);
    }

    // Qt's own dialogs speak German beside the German program.
    void qtTextsInTheProgramsLanguage()
    {
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German texts are not installed (qt6-translations-l10n)");
        QVERIFY(LoadQtTranslations(QStringLiteral("DEU")));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        UnloadQtTranslations();
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
        QVERIFY(!LoadQtTranslations(QStringLiteral("DEU"), fx->root->path()));  // no texts there
    }
};

QTEST_MAIN(TestMainWindowFlows)
#include "tst_main_window_flows.moc"
