// The catalogues of the design dialog: the aerator catalogue dialog and its
// file, the aerator choice, the blower selection, the blower actions and the
// blower editor, and the selected blowers following OK and Cancel.

#include "a131/aerator_dialog.h"
#include "a131/blower_dialogs.h"
#include "a131/aeration_pages.h"
#include "a131/design_dialog.h"
#include "tests/a131/dialog_fixture.h"
#include "tests/report/report_plants.h"
#include "core/table_store.h"
#include "shell/folders.h"
#include "shell/help_context.h"
#include "shell/html_label.h"
#include "shell/record_text_edit.h"
#include "shell/var_frame.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <limits>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <functional>

using namespace velmora;

namespace {

using testing::TestDlg;
using testing::addFromCatalogue;

// The design dialog with the real message boxes.
class RealMessagesDlg : public TestDlg {
public:
    using TestDlg::TestDlg;

protected:
    void ShowMessage(const QString& text) override { TA131Dlg::ShowMessage(text); }
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Types text as the keyboard would, umlauts too.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Makes a folder unwritable: permissions, or the immutable flag when running
// as root (where permissions do not bind).
bool lockFolder(const QString& path, bool lock)
{
    if (::geteuid() != 0)
        return QFile::setPermissions(path, lock ? QFile::ReadOwner | QFile::ExeOwner
                                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = lock ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

class TestCatalogues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aeratorDialogShowsTheCatalogue();
    void postedRowsAreWrittenOnClose();
    void unpostedChangesAreCancelledOnClose_data();
    void unpostedChangesAreCancelledOnClose();
    void aeratorMessagesBelongToTheCatalogueWindow();
    void refusedSizesAndLoadingsLeaveTheFileAlone();
    void initDataWritesPendingEditsAndKeepsADamagedFile();
    void editsOfARefusedCatalogueSayTheyCannotBeWritten_data();
    void editsOfARefusedCatalogueSayTheyCannotBeWritten();
    void editsWithoutACatalogueFileSayTheyAreNotSaved();
    void refusedMoveKeepsTheEditedRowInTheList();
    void selectedBlowersMissingFromTheCatalogueAreNamed_data();
    void selectedBlowersMissingFromTheCatalogueAreNamed();
    void aeratorChoice();
    void blowerSelectionComputesDeliveries();
    void addAndDeleteBlowers();
    void blowerEditor();
    void cancelRestoresTheSelectedBlowers();

private:
    QString catalogueFile() const { return TemplatesPath + QStringLiteral("DE/diffair.csv"); }
    // Opens the aerator catalogue, adds a row named `name` and closes the
    // window, answering "Änderungen übernehmen?" with Ja.
    static void addRowAndClose(TestDlg& dlg, const QString& name);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDlg> m_dlg;
};

void TestCatalogues::initTestCase()
{
    testing::pinDialogLocale();
}

void TestCatalogues::init()
{
    QVERIFY(testing::makeTemplateFolder(m_dir));
    const QString installed = testing::installSampleCatalogues();
    QVERIFY2(installed.isEmpty(), qPrintable(installed));
    m_dlg = testing::makeDialog();
    QVERIFY(m_dlg->ExecuteWord(QStringLiteral("InitData"), TModuleParam(QString()), 0, 0));
    QVERIFY2(m_dlg->messages.isEmpty(), qPrintable(m_dlg->messages.join('\n')));
}

void TestCatalogues::cleanup()
{
    m_dlg.reset();
    m_dir.reset();
}

void TestCatalogues::aeratorDialogShowsTheCatalogue()
{
    TestDlg& dlg = *m_dlg;
    TDlgBel& bel = *dlg.DlgBel;
    QCOMPARE(bel.windowTitle(), QStringLiteral("Belüfterdaten"));
    QCOMPARE(bel.FFileName(), catalogueFile());
    QCOMPARE(bel.DBGrid1->rowCount(), 7);
    QCOMPARE(bel.DBGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Bezeichnung"));
    QCOMPARE(dlg.AeratorNames().size(), 7);

    // "EDITBELUEFTER" shows it without waiting.
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0));
    QVERIFY(bel.isVisible());
    QVERIFY(!bel.isModal());

    // The page of the row's type, with its units.
    QCOMPARE(bel.PageControl1->currentWidget()->objectName(), QStringLiteral("tsRohr"));
    bel.NavNext->click();
    QCOMPARE(bel.dB().recNo(), 1);
    QCOMPARE(bel.PageControl1->currentWidget()->objectName(), QStringLiteral("tsTeller"));
    QCOMPARE(bel.edBEZ->text(), QStringLiteral("Beispiel: Aerotex Tellerbelüfter TB 270"));
    QCOMPARE(bel.FieldEdit(1, QStringLiteral("Dbel"))->text(), QStringLiteral("270"));
    QVERIFY(!bel.FieldEdit(1, QStringLiteral("Lbel")));
    const QList<QLabel*> labels = bel.PageControl1->widget(1)->findChildren<QLabel*>();
    int stck = 0;
    for (QLabel* l : labels) {
        // An HTML label shows its unit with a word joiner that keeps it whole: the text as written counts.
        const auto* html = qobject_cast<THtmlLabel*>(l);
        stck += (html ? html->HTMLText().trimmed() : l->text()) == QStringLiteral("m<SUP>3</SUP>/(Stck*h)");
    }
    QCOMPARE(stck, 3);
    bool durchsatz = false;
    for (QLabel* l : bel.PageControl1->widget(4)->findChildren<QLabel*>()) durchsatz = durchsatz || l->text() == QStringLiteral("Durchsatz");
    QVERIFY(durchsatz);
    bel.NavLast->click();
    QCOMPARE(bel.dB().recNo(), 6);
    QVERIFY(!bel.NavNext->isEnabled());
    // A type that is not in the list shows no type page.
    bel.DBComboBox1->setCurrentText(QStringLiteral("Kerze"));
    QCOMPARE(bel.PageControl1->currentIndex(), kAeratorTypeCount);
    bel.DBComboBox1->setCurrentText(QStringLiteral("Teller"));
    QCOMPARE(bel.PageControl1->currentWidget()->objectName(), QStringLiteral("tsTeller"));
    bel.close();
}

void TestCatalogues::postedRowsAreWrittenOnClose()
{
    TestDlg& dlg = *m_dlg;
    TDlgBel& bel = *dlg.DlgBel;
    const QByteArray original = readAll(catalogueFile());
    dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0);
    bel.close();
    QCOMPARE(readAll(catalogueFile()), original);  // nothing changed, nothing written

    QSignalSpy changed(&bel, &TDlgBel::CatalogueChanged);
    dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0);
    bel.NavInsert->click();
    QVERIFY(bel.Inserting());
    QCOMPARE(bel.DBGrid1->rowCount(), 8);
    QCOMPARE(bel.DBGrid1->currentRow(), 0);
    QCOMPARE(bel.dB().recordCount(), 7);  // not in the table before it is posted
    QTest::keyClicks(bel.edBEZ, QStringLiteral("Neu; \"50%\""));
    // The designation becomes the record's aerator name: what Windows-1252
    // cannot hold is refused as it is typed.
    QTest::sendKeyEvent(QTest::Click, bel.edBEZ, Qt::Key_unknown, QStringLiteral("ł"), Qt::NoModifier);
    QCOMPARE(bel.edBEZ->text(), QStringLiteral("Neu; \"50%\""));
    auto* bez = qobject_cast<TRecordTextEdit*>(bel.edBEZ);
    QVERIFY(bez);
    QVERIFY(!bez->LastHint().isEmpty());
    QCOMPARE(bez->TypedLimit(), 255);
    bel.DBComboBox1->setCurrentIndex(3);  // Fläche
    QLineEdit* q = bel.FieldEdit(3, QStringLiteral("qMIN"));
    q->setFocus();
    QTest::keyClicks(q, QStringLiteral("abc"));
    bel.NavPost->click();
    QCOMPARE(dlg.messages.size(), 1);  // no number: named, nothing posted
    QVERIFY(dlg.messages[0].endsWith(QStringLiteral("ist keine gültige Zahl.")));
    QVERIFY(bel.Inserting());
    QCOMPARE(bel.dB().recordCount(), 7);
    QCOMPARE(changed.count(), 0);
    QTest::keyClicks(q, QStringLiteral("2.5"));
    // An area is sized by its length and width: without them it is not posted.
    bel.NavPost->click();
    QCOMPARE(dlg.messages.size(), 2);
    QCOMPARE(dlg.messages[1], QStringLiteral("Die Länge eines Belüfters fehlt; sie muss größer als 0 sein."));
    QVERIFY(bel.Inserting());
    QCOMPARE(bel.focusWidget(), bel.FieldEdit(3, QStringLiteral("Lbel")));
    QTest::keyClicks(bel.FieldEdit(3, QStringLiteral("Lbel")), QStringLiteral("4000"));
    QTest::keyClicks(bel.FieldEdit(3, QStringLiteral("Bbel")), QStringLiteral("1000"));
    bel.NavPost->click();
    QVERIFY(!bel.Inserting());
    QCOMPARE(bel.dB().recordCount(), 8);
    QCOMPARE(changed.count(), 1);
    // Page 24's list offers the posted row.
    QCOMPARE(dlg.Aeration->cbxBel->count(), 8);
    QCOMPARE(dlg.Aeration->cbxBel->itemText(0), QStringLiteral("Neu; \"50%\""));
    bel.close();
    QVERIFY(!bel.isVisible());

    MemTable back;
    IoResult read = aeratorCatalogueFromCsv(readAll(catalogueFile()).toStdString(), back);
    QVERIFY2(read.ok, read.message.c_str());
    QCOMPARE(back.recordCount(), 8);
    QCOMPARE(QString::fromStdString(back.textAt(0, back.fieldIndex("BEZ"))), QStringLiteral("Neu; \"50%\""));
    QCOMPARE(QString::fromStdString(back.textAt(0, back.fieldIndex("BAUFORM"))), QStringLiteral("Fläche"));
    QCOMPARE(back.floatAt(0, back.fieldIndex("qMIN")), 2.5);

    // Moving to another row posts the row; a new row with nothing entered is dropped.
    dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0);
    bel.Last();
    bel.NavInsert->click();
    bel.NavNext->click();
    QCOMPARE(bel.DBGrid1->rowCount(), 8);
    QCOMPARE(bel.dB().recNo(), 7);
    bel.FieldEdit(1, QStringLiteral("Dbel"))->setText(QStringLiteral("750"));
    bel.FieldEdit(1, QStringLiteral("Dbel"))->setModified(true);
    bel.First();
    QCOMPARE(bel.dB().floatAt(7, bel.dB().fieldIndex("Dbel")), 750.0);

    // Closing with a change not yet posted asks once; "Ja" posts it.
    QStringList questions;
    bel.OnCloseQuestion = [&](const QString& text) {
        questions << text;
        return QMessageBox::Yes;
    };
    typeText(bel.edBEZ, QStringLiteral(" (geprüft)"));
    bel.close();
    QCOMPARE(questions, QStringList{QStringLiteral("Änderungen übernehmen?")});
    QVERIFY(!bel.isVisible());
    read = aeratorCatalogueFromCsv(readAll(catalogueFile()).toStdString(), back);
    QCOMPARE(QString::fromStdString(back.textAt(0, back.fieldIndex("BEZ"))), QStringLiteral("Neu; \"50%\" (geprüft)"));
    QCOMPARE(back.floatAt(7, back.fieldIndex("Dbel")), 750.0);

    // Deleting asks first.
    bel.OnConfirm = [](const QString& q) { return q == QStringLiteral("Datensatz löschen?"); };
    bel.First();
    bel.NavDelete->click();
    bel.reject();  // Escape closes as the close button does
    QCOMPARE(questions.size(), 1);
    read = aeratorCatalogueFromCsv(readAll(catalogueFile()).toStdString(), back);
    QVERIFY2(read.ok, read.message.c_str());
    QCOMPARE(back.recordCount(), 7);

    // A read-only templates folder: the failure is named, the table stays.
    bel.Next();
    bel.edBEZ->setText(QStringLiteral("Geändert"));
    bel.edBEZ->setModified(true);
    QVERIFY(bel.Post());
    QVERIFY(lockFolder(TemplatesPath + "DE", true));
    dlg.messages.clear();
    bel.FormClose();
    lockFolder(TemplatesPath + "DE", false);
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY(dlg.messages[0].contains(QStringLiteral("nicht gespeichert")));
    QVERIFY(bel.Catalogue().changed());
    QCOMPARE(dlg.AeratorNames()[1], QStringLiteral("Geändert"));
}

void TestCatalogues::unpostedChangesAreCancelledOnClose_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<bool>("escape");
    QTest::newRow("new row, Escape") << true << true;
    QTest::newRow("new row, close button") << true << false;
    QTest::newRow("changed row, Escape") << false << true;
    QTest::newRow("changed row, close button") << false << false;
}

void TestCatalogues::unpostedChangesAreCancelledOnClose()
{
    QFETCH(bool, newRow);
    QFETCH(bool, escape);
    TestDlg& dlg = *m_dlg;
    TDlgBel& bel = *dlg.DlgBel;
    const QByteArray original = readAll(catalogueFile());
    const QStringList names = dlg.AeratorNames();
    auto listed = [&] {
        QStringList items;
        for (int i = 0; i < dlg.Aeration->cbxBel->count(); ++i) items << dlg.Aeration->cbxBel->itemText(i);
        return items;
    };
    QCOMPARE(listed(), names);

    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    bel.OnCloseQuestion = [&](const QString& text) {
        questions << text;
        return answer;
    };
    auto closeWindow = [&] {
        if (escape) QTest::keyClick(bel.edBEZ, Qt::Key_Escape);
        else bel.close();
    };

    dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0);
    // A new row with nothing entered goes without a question.
    bel.NavInsert->click();
    closeWindow();
    QVERIFY(!bel.isVisible());
    QVERIFY(questions.isEmpty());
    QVERIFY(!bel.Inserting());

    dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0);
    if (newRow) {
        bel.NavInsert->click();
        typeText(bel.edBEZ, QStringLiteral("Probe Belüfter X"));
    } else {
        bel.Next();
        bel.edBEZ->selectAll();
        typeText(bel.edBEZ, QStringLiteral("Probe Belüfter X"));
        QTest::keyClick(bel.edBEZ, Qt::Key_Return);  // taken over, not posted
        QLineEdit* d = bel.FieldEdit(1, QStringLiteral("Dbel"));
        QTest::keyClicks(d, QStringLiteral("5"));
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(bel.DBGrid1->item(1, 0)->text(), QStringLiteral("Probe Belüfter X"));
    }
    // "Abbrechen": the window stays open with what was typed.
    closeWindow();
    QCOMPARE(questions, QStringList{QStringLiteral("Änderungen übernehmen?")});
    QVERIFY(bel.isVisible());
    QCOMPARE(bel.edBEZ->text(), QStringLiteral("Probe Belüfter X"));
    // "Nein": the changes are dropped, the file stays as it was.
    answer = QMessageBox::No;
    closeWindow();
    QCOMPARE(questions.size(), 2);
    QVERIFY(!bel.isVisible());
    QCOMPARE(readAll(catalogueFile()), original);
    QCOMPARE(dlg.AeratorNames(), names);
    QCOMPARE(listed(), names);
    QCOMPARE(bel.DBGrid1->rowCount(), names.size());
    QCOMPARE(bel.DBGrid1->item(bel.DBGrid1->currentRow(), 0)->text(), names[bel.dB().recNo()]);
    QVERIFY(!bel.Catalogue().changed());

    // The program's end writes nothing that was not posted either.
    dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0);
    bel.NavInsert->click();
    typeText(bel.edBEZ, QStringLiteral("Probe Belüfter Y"));
    m_dlg.reset();
    QCOMPARE(readAll(catalogueFile()), original);
}

// A message of the catalogue window is that window's own box: closing it
// leaves the catalogue in front of the main window.
void TestCatalogues::aeratorMessagesBelongToTheCatalogueWindow()
{
    QWidget mainWindow;
    mainWindow.resize(600, 400);
    mainWindow.show();
    RealMessagesDlg dlg(&mainWindow);
    dlg.SetTemplPath(TemplatesPath);
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(QString()), 0, 0));
    TDlgBel& bel = *dlg.DlgBel;
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0));

    QWidget* boxParent = nullptr;
    QString boxText;
    QTimer::singleShot(0, &bel, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxParent = box->parentWidget();
            boxText = box->text();
            box->accept();
        }
    });
    QLineEdit* q = bel.FieldEdit(0, QStringLiteral("qMAX"));
    q->setText(QStringLiteral("zwölf"));
    q->setModified(true);
    QVERIFY(!bel.Post());
    QCOMPARE(boxText, QStringLiteral("\"zwölf\" ist keine gültige Zahl."));
    QCOMPARE(boxParent, &bel);
    QVERIFY(bel.isVisible());
    bel.hide();
}

// A size the unit factor of the row's type is computed from (the length of a
// pipe or hose, the length and width of an area or strip) is refused, empty
// or not greater than 0, with the reason as a text that is no number is: the
// edit shows the stored value again, and the file stays as it was.  Every
// other size takes 0, a negative number or nothing.  A row whose air flow at
// minimum loading is not below that at maximum loading is not posted.
void TestCatalogues::refusedSizesAndLoadingsLeaveTheFileAlone()
{
    TestDlg& dlg = *m_dlg;
    TDlgBel& bel = *dlg.DlgBel;
    const QByteArray original = readAll(catalogueFile());
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0));
    // The rows of the supplied catalogue: 0 pipe, 1 disc, 2 plate, 3 area, 4 strip, 5 hose.
    struct Case {
        int row;  // also the page of its type
        const char* field;
        const char* typed;
        const char* stored;  // nullptr: taken
        const char* reason;
    } const cases[] = {
        {0, "Lbel", "0", "750", "Die Länge eines Belüfters muss größer als 0 sein."},
        {0, "Lbel", "", "750", "Die Länge eines Belüfters fehlt; sie muss größer als 0 sein."},
        {3, "Bbel", "-250", "1000", "Die Breite eines Belüfters muss größer als 0 sein."},
        {4, "Lbel", "", "3000", "Die Länge eines Belüfters fehlt; sie muss größer als 0 sein."},
        {5, "Lbel", "0", "2000", "Die Länge eines Belüfters muss größer als 0 sein."},
        {0, "Dbel", "0", nullptr, nullptr},
        {1, "Dbel", "-1", nullptr, nullptr},
        {1, "Dbel", "", nullptr, nullptr},
        {2, "Lbel", "0", nullptr, nullptr},
        {2, "Bbel", "", nullptr, nullptr},
        {5, "Dbel", "0", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const QString what = QStringLiteral("row %1 %2 \"%3\"").arg(c.row).arg(c.field, c.typed);
        dlg.messages.clear();
        bel.Cancel();
        bel.DBGrid1->setCurrentCell(c.row, 0);
        QCOMPARE(bel.dB().recNo(), c.row);
        QLineEdit* e = bel.FieldEdit(c.row, QString::fromLatin1(c.field));
        e->setFocus();
        e->selectAll();
        if (*c.typed) QTest::keyClicks(e, QString::fromLatin1(c.typed));
        else QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClick(e, Qt::Key_Return);
        if (!c.stored) {
            QVERIFY2(dlg.messages.isEmpty(), qPrintable(what + ": " + dlg.messages.join('\n')));
            QCOMPARE(e->text(), QString::fromLatin1(c.typed));
            QVERIFY2(bel.RowChanged(), qPrintable(what));
            continue;
        }
        QCOMPARE(dlg.messages, QStringList{QString::fromUtf8(c.reason)});
        QCOMPARE(e->text(), QString::fromLatin1(c.stored));
        QVERIFY2(!bel.RowChanged(), qPrintable(what));
        // Set without Return, the post refuses it in the same way.
        e->setText(QString::fromLatin1(c.typed));
        e->setModified(true);
        QVERIFY2(!bel.Post(), qPrintable(what));
        QCOMPARE(dlg.messages.size(), 2);
        QCOMPARE(e->text(), QString::fromLatin1(c.stored));
    }
    bel.Cancel();
    bel.close();
    QCOMPARE(readAll(catalogueFile()), original);

    // A type that is sized by a length the row does not have: a disc turned
    // into a pipe is refused when posted, naming the length, and posted once
    // the length is given.
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0));
    dlg.messages.clear();
    bel.DBGrid1->setCurrentCell(1, 0);
    bel.DBComboBox1->setCurrentText(QStringLiteral("Rohr"));
    QCOMPARE(bel.PageControl1->currentWidget()->objectName(), QStringLiteral("tsRohr"));
    QVERIFY(!bel.Post());
    QCOMPARE(dlg.messages, QStringList{QStringLiteral("Die Länge eines Belüfters fehlt; sie muss größer als 0 sein.")});
    QCOMPARE(bel.focusWidget(), bel.FieldEdit(0, QStringLiteral("Lbel")));
    bel.Next();  // moving on does not post it either
    QCOMPARE(bel.dB().recNo(), 1);
    QCOMPARE(QString::fromStdString(bel.dB().textAt(1, bel.dB().fieldIndex("BAUFORM"))), QStringLiteral("Teller"));
    QTest::keyClicks(bel.FieldEdit(0, QStringLiteral("Lbel")), QStringLiteral("500"));
    QVERIFY(bel.Post());
    QCOMPARE(QString::fromStdString(bel.dB().textAt(1, bel.dB().fieldIndex("BAUFORM"))), QStringLiteral("Rohr"));
    QCOMPARE(bel.dB().floatAt(1, bel.dB().fieldIndex("Lbel")), 500.0);
    // The sizes the dialog took (0, negative or empty where the type does not
    // use them) are written and read again.
    bel.DBGrid1->setCurrentCell(2, 0);
    QLineEdit* plateLength = bel.FieldEdit(2, QStringLiteral("Lbel"));
    plateLength->setText(QStringLiteral("0"));
    plateLength->setModified(true);
    bel.FieldEdit(2, QStringLiteral("Bbel"))->clear();
    bel.FieldEdit(2, QStringLiteral("Bbel"))->setModified(true);
    QVERIFY(bel.Post());
    bel.close();
    MemTable back;
    const IoResult read = aeratorCatalogueFromCsv(readAll(catalogueFile()).toStdString(), back);
    QVERIFY2(read.ok, read.message.c_str());
    QCOMPARE(back.floatAt(2, back.fieldIndex("Lbel")), 0.0);
    QVERIFY(back.isNullAt(2, back.fieldIndex("Bbel")));
    writeAll(catalogueFile(), original);
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(), 0, 0));

    // The pipe's range is 2 to 12 m³/(m·h): a minimum of 12 is refused.
    dlg.messages.clear();
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0));
    bel.First();
    QLineEdit* qMin = bel.FieldEdit(0, QStringLiteral("qMIN"));
    qMin->setText(QStringLiteral("12"));
    qMin->setModified(true);
    QVERIFY(!bel.Post());
    QCOMPARE(dlg.messages, QStringList{QStringLiteral("Der Luftvolumenstrom bei minimaler Beaufschlagung (12) muss "
                                                      "kleiner sein als bei maximaler Beaufschlagung (12).")});
    QCOMPARE(bel.dB().floatAt(0, bel.dB().fieldIndex("qMIN")), 2.0);
    // Neither moving on nor "Ja" on closing posts it; "Nein" drops it.
    bel.Next();
    QCOMPARE(bel.dB().recNo(), 0);
    QCOMPARE(dlg.messages.size(), 2);
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    bel.OnCloseQuestion = [&answer](const QString&) { return answer; };
    bel.close();
    QVERIFY(bel.isVisible());
    QCOMPARE(dlg.messages.size(), 3);
    answer = QMessageBox::No;
    bel.close();
    QVERIFY(!bel.isVisible());
    QCOMPARE(readAll(catalogueFile()), original);
    QCOMPARE(bel.dB().floatAt(0, bel.dB().fieldIndex("qMIN")), 2.0);

    // A file with zeros in the sizes its types do not use loads.
    writeAll(catalogueFile(), "BEZ;BAUFORM;Lbel;Bbel;Dbel\r\"Teller\";\"Teller\";0;0;230\r"
                              "\"Rohr\";\"Rohr\";750;0;0\r\"Platte\";\"Platte\";0;0;0\r");
    dlg.messages.clear();
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(), 0, 0));
    QVERIFY2(dlg.messages.isEmpty(), qPrintable(dlg.messages.join('\n')));
    QCOMPARE(dlg.AeratorNames(), (QStringList{QStringLiteral("Teller"), QStringLiteral("Rohr"), QStringLiteral("Platte")}));

    // Such a value already in the file is named with its line when the
    // catalogue is loaded, as a damaged file is: the catalogue in memory
    // stays and the file is never written over.
    const QByteArray zeroLength = "BEZ;BAUFORM;Lbel\r\"Rohr A\";\"Rohr\";1000\r\"Rohr B\";\"Rohr\";0\r";
    writeAll(catalogueFile(), zeroLength);
    dlg.messages.clear();
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(), 0, 0));
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY2(dlg.messages[0].contains(QStringLiteral("Zeile 3: Feld Lbel: Die Länge eines Belüfters muss größer als 0 sein.")),
             qPrintable(dlg.messages[0]));
    QCOMPARE(dlg.AeratorNames().size(), 3);
    bel.edBEZ->setText(QStringLiteral("geändert"));
    bel.edBEZ->setModified(true);
    QVERIFY(bel.Post());
    bel.FormClose();
    QCOMPARE(readAll(catalogueFile()), zeroLength);
}

void TestCatalogues::initDataWritesPendingEditsAndKeepsADamagedFile()
{
    TestDlg& dlg = *m_dlg;
    TDlgBel& bel = *dlg.DlgBel;
    // An edit typed but not stored is written before the reload.
    bel.edBEZ->setText(QStringLiteral("Vor dem Neuladen"));
    bel.edBEZ->setModified(true);
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(), 0, 0));
    QVERIFY(dlg.messages.isEmpty());
    QCOMPARE(dlg.AeratorNames()[0], QStringLiteral("Vor dem Neuladen"));

    // A damaged file: named with its line, the loaded catalogue stays, the file is not touched.
    const QByteArray damaged = "ID;BEZ;qMIN\r1;\"ok\";1\r2;\"kaputt\";1,5\r";
    writeAll(catalogueFile(), damaged);
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(), 0, 0));
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY(dlg.messages[0].contains(QStringLiteral("Zeile 3")));
    QCOMPARE(dlg.AeratorNames().size(), 7);
    bel.Next();
    bel.edBEZ->setText(QStringLiteral("noch eine Änderung"));
    bel.edBEZ->setModified(true);
    bel.FormClose();
    QCOMPARE(readAll(catalogueFile()), damaged);
}

// A catalogue file refused on loading, at the first load or at a reload:
// edits posted and closed with "Ja" are not written, and the user is told
// so, with the file and why it was refused; the rows stay in use until the
// program ends, which writes nothing either.
void TestCatalogues::editsOfARefusedCatalogueSayTheyCannotBeWritten_data()
{
    QTest::addColumn<bool>("atFirstLoad");
    QTest::newRow("refused at the first load") << true;
    QTest::newRow("refused at a reload") << false;
}

void TestCatalogues::editsOfARefusedCatalogueSayTheyCannotBeWritten()
{
    QFETCH(bool, atFirstLoad);
    const QByteArray damaged = "ID;BEZ;qMIN\r1;\"ok\";1\r2;\"kaputt\";1,5\r";
    writeAll(catalogueFile(), damaged);
    if (atFirstLoad) m_dlg = testing::makeDialog();
    TestDlg& dlg = *m_dlg;
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(QString()), 0, 0));
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY(dlg.messages[0].contains(QStringLiteral("Zeile 3")));
    const int rows = dlg.AeratorNames().size();
    QCOMPARE(rows, atFirstLoad ? 0 : 7);
    // The message says what is in use: at the first load there is no catalogue to go on with.
    const QString inUse = atFirstLoad ? QStringLiteral("Bis die Datei berichtigt ist, stehen keine Belüfter zur Auswahl")
                                      : QStringLiteral("Es gilt weiter der bisherige Katalog");
    QVERIFY2(dlg.messages[0].contains(inUse), qPrintable(dlg.messages[0]));
    QVERIFY2(atFirstLoad != dlg.messages[0].contains(QStringLiteral("bisherige")), qPrintable(dlg.messages[0]));

    dlg.messages.clear();
    addRowAndClose(dlg, QStringLiteral("Neuer Belüfter"));
    QVERIFY(!dlg.DlgBel->isVisible());
    QCOMPARE(dlg.messages.size(), 1);
    const QString& said = dlg.messages[0];
    QVERIFY2(said.contains(QStringLiteral("Die Änderungen am Belüfterkatalog können nicht gespeichert werden")) &&
                 said.contains(QStringLiteral("\"%1\" konnte beim Laden nicht gelesen werden (").arg(catalogueFile())) &&
                 said.contains(QStringLiteral("Zeile 3")) && said.contains(QStringLiteral("bis zum Programmende")),
             qPrintable(said));
    QCOMPARE(readAll(catalogueFile()), damaged);
    QCOMPARE(dlg.AeratorNames().size(), rows + 1);
    QVERIFY(dlg.AeratorNames().contains(QStringLiteral("Neuer Belüfter")));
    m_dlg.reset();
    QCOMPARE(readAll(catalogueFile()), damaged);
}

void TestCatalogues::addRowAndClose(TestDlg& dlg, const QString& name)
{
    TDlgBel& bel = *dlg.DlgBel;
    bel.OnCloseQuestion = [](const QString&) { return QMessageBox::Yes; };
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0));
    bel.NavInsert->click();
    typeText(bel.edBEZ, name);
    bel.close();
}

// Without a catalogue file the rows added hold for the session; closing the
// window says that they are not saved, and no file appears.
void TestCatalogues::editsWithoutACatalogueFileSayTheyAreNotSaved()
{
    QVERIFY(QFile::remove(catalogueFile()));
    m_dlg = testing::makeDialog();
    TestDlg& dlg = *m_dlg;
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(QString()), 0, 0));
    QCOMPARE(dlg.AeratorNames().size(), 0);
    TDlgBel& bel = *dlg.DlgBel;
    bel.OnCloseQuestion = [](const QString&) { return QMessageBox::Yes; };
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0));
    bel.close();
    QVERIFY(dlg.messages.isEmpty());  // nothing changed, nothing to say

    addRowAndClose(dlg, QStringLiteral("Neuer Belüfter"));
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY2(dlg.messages[0].contains(QStringLiteral("können nicht gespeichert werden")) &&
                 dlg.messages[0].contains(QStringLiteral("bis zum Programmende")),
             qPrintable(dlg.messages[0]));
    QCOMPARE(dlg.AeratorNames(), QStringList{QStringLiteral("Neuer Belüfter")});
    QVERIFY(!QFile::exists(catalogueFile()));
}

// A move the current row's changes refuse (a disc turned into an area
// without length and width): the list keeps the edited row as its current
// and selected row, whether the user clicked another row or used the keys,
// and the form still shows that row with its changes.
void TestCatalogues::refusedMoveKeepsTheEditedRowInTheList()
{
    TestDlg& dlg = *m_dlg;
    TDlgBel& bel = *dlg.DlgBel;
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EditBeluefter"), TModuleParam(), 0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&bel));
    QTableWidget* list = bel.DBGrid1;
    const auto listShows = [list](int row) {
        QCOMPARE(list->currentRow(), row);
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.constFirst().row(), row);
    };
    const int tb230 = 6, sl63 = 5;
    QCOMPARE(list->item(tb230, 0)->text(), QStringLiteral("Beispiel: Aerotex Tellerbelüfter TB 230"));
    QCOMPARE(list->item(sl63, 0)->text(), QStringLiteral("Beispiel: Musterwerk Schlauchbelüfter SL 63"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(tb230, 0)).center());
    QCOMPARE(bel.dB().recNo(), tb230);
    bel.DBComboBox1->setCurrentIndex(3);  // Fläche
    QCOMPARE(bel.PageControl1->currentWidget()->objectName(), QStringLiteral("tsFlaeche"));

    const QString refusal = QStringLiteral("Die Länge eines Belüfters fehlt; sie muss größer als 0 sein.");
    dlg.messages.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(sl63, 0)).center());
    QCoreApplication::processEvents();
    QCOMPARE(dlg.messages, QStringList{refusal});
    QCOMPARE(bel.dB().recNo(), tb230);
    listShows(tb230);
    QCOMPARE(bel.edBEZ->text(), list->item(tb230, 0)->text());
    QCOMPARE(bel.DBComboBox1->currentText(), QStringLiteral("Fläche"));

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(dlg.messages.size(), 2);
    listShows(tb230);

    // With its sizes given the row is posted and the click moves on.
    QTest::keyClicks(bel.FieldEdit(3, QStringLiteral("Lbel")), QStringLiteral("2000"));
    QTest::keyClicks(bel.FieldEdit(3, QStringLiteral("Bbel")), QStringLiteral("500"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(sl63, 0)).center());
    QCoreApplication::processEvents();
    QCOMPARE(dlg.messages.size(), 2);
    QCOMPARE(bel.dB().recNo(), sl63);
    listShows(sl63);
    QCOMPARE(QString::fromStdString(bel.dB().textAt(tb230, bel.dB().fieldIndex("BAUFORM"))), QStringLiteral("Fläche"));
    bel.Cancel();
    bel.hide();
}

// Selected blowers whose IDs the blower catalogue does not hold are named
// when the calculation is opened, also when the catalogue holds no blower at
// all; the aeration skips and names each of them.
void TestCatalogues::selectedBlowersMissingFromTheCatalogueAreNamed_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("catalogue without their IDs") << false;
    QTest::newRow("catalogue without rows") << true;
}

void TestCatalogues::selectedBlowersMissingFromTheCatalogueAreNamed()
{
    QFETCH(bool, empty);
    MemTable catalogue(kBlowerCatalogueTable, blowerCatalogueFields());
    catalogue.open();
    if (!empty) {
        catalogue.append();
        catalogue.set("ID", std::int64_t{999});
        catalogue.set("nmax", std::int64_t{3000});
        catalogue.set("Q0", 10.0);
        catalogue.set("Qv100", 1.0);
    }
    QVERIFY(saveTableFile((TemplatesPath + QStringLiteral("DE/comp1.dat")).toStdString(), catalogue).ok);
    TestDlg& dlg = *m_dlg;
    QVERIFY(dlg.ExecuteWord(QStringLiteral("InitData"), TModuleParam(QString()), 0, 0));
    QCOMPARE(dlg.DataModul->g.recordCount(), empty ? 0 : 1);

    const testing::ReportPlant p = testing::makeTwelveBlowerPlant();
    const QString file = TemplatesPath + QStringLiteral("zwoelf.qde");
    QVERIFY(writeRecordFile(file.toStdString(), p.data).ok);
    QVERIFY(saveSelectedBlowers((TemplatesPath + QStringLiteral("zwoelf.vda")).toStdString(), p.blowers).ok);
    dlg.messages.clear();
    QVERIFY(dlg.ExecuteWord(QStringLiteral("ReadData"), TModuleParam(file), 0, 0));
    QString expected = QStringLiteral("Die gewählten Gebläse mit der Nummer 104, 202 stehen nicht im Gebläsekatalog; "
                                      "die Belüftungsberechnung übergeht sie.");
    if (empty) expected += QStringLiteral(" Der Gebläsekatalog enthält keine Gebläse.");
    QCOMPARE(dlg.messages, QStringList{expected});

    TData record = dlg.Data();
    MemTable selected = dlg.dG;
    AerationNotes notes;
    CalculateAeration(record, selected, dlg.DataModul->g, &notes);
    int skipped = 0;
    for (const AerationNote& n : notes)
        if (n.kind == AerationNote::Kind::BlowerNotInCatalogue) {
            ++skipped;
            QVERIFY2(QString::fromStdString(n.text).contains(QStringLiteral("steht nicht im Gebläsekatalog")),
                     n.text.c_str());
        }
    QCOMPARE(skipped, 12);
}

void TestCatalogues::aeratorChoice()
{
    TestDlg& dlg = *m_dlg;
    dlg.DlgData = dlg.Data();
    QVERIFY(dlg.cbxBelChange(2));
    QCOMPARE(int(dlg.DlgData.A.BelForm), 2);
    QCOMPARE(QString::fromStdString(dlg.DlgData.A.BelName.get()), dlg.AeratorNames()[2]);
    QCOMPARE(dlg.DlgData.A.lBel, 1.0);  // plates count per piece
    QCOMPARE(dlg.DlgData.A.qBelMax, 12.0);
    QCOMPARE(dlg.AeratorRowOfRecord(), 2);

    // A pipe is sized by its length in m.
    TDlgBel& bel = *dlg.DlgBel;
    QVERIFY(dlg.cbxBelChange(0));
    QCOMPARE(dlg.DlgData.A.lBel, 0.75);
    QCOMPARE(int(dlg.DlgData.A.BelForm), 0);

    // Outside the catalogue, or a row without curves: nothing changes.
    const TData before = dlg.DlgData;
    QVERIFY(!dlg.cbxBelChange(7));
    QVERIFY(!dlg.cbxBelChange(-1));
    bel.Last();
    bel.FieldEdit(1, QStringLiteral("qMITTEL"))->setText(QStringLiteral("0"));
    bel.FieldEdit(1, QStringLiteral("qMITTEL"))->setModified(true);
    bel.FieldEdit(1, QStringLiteral("qMIN"))->setText(QStringLiteral("0"));
    bel.FieldEdit(1, QStringLiteral("qMIN"))->setModified(true);
    QVERIFY(bel.Post());
    dlg.messages.clear();
    QVERIFY(!dlg.cbxBelChange(6));
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY(sameBytes(dlg.DlgData, before));

    // Rows inserted before the chosen one: the name still finds it.
    bel.First();
    bel.Insert();
    QVERIFY(bel.Post());
    QCOMPARE(dlg.AeratorRowOfRecord(), 0);  // nothing entered: no new row
    bel.edBEZ->setText(QStringLiteral("Davor"));
    bel.edBEZ->setModified(true);
    QCOMPARE(dlg.AeratorRowOfRecord(), 0);  // a new row counts once it is posted
    QVERIFY(bel.Post());
    QCOMPARE(dlg.AeratorRowOfRecord(), 1);
}

void TestCatalogues::blowerSelectionComputesDeliveries()
{
    TestDlg& dlg = *m_dlg;
    TDlgVerd& verd = *dlg.DlgVerd;
    QCOMPARE(verd.windowTitle(), QStringLiteral("Gebläseauswahl"));
    QCOMPARE(verd.dvPa, 1013.0);
    QVERIFY(verd.windowFlags() & Qt::WindowStaysOnTopHint);
    MemTable& g = dlg.DataModul->g;
    g.setRecNo(3);
    verd.Refresh();
    QCOMPARE(g.recNo(), 3);
    QCOMPARE(verd.SMDBGrid1->currentRow(), 3);
    QCOMPARE(verd.SMDBGrid1->horizontalHeaderItem(2)->text(), QStringLiteral("Q [m3/h]"));
    const double q = blowerDelivery(g.floatAt(0, g.fieldIndex("Q0")), g.floatAt(0, g.fieldIndex("Qv100")),
                                    g.floatAt(0, g.fieldIndex("nmax")), IntakeConditions{});
    QCOMPARE(verd.SMDBGrid1->item(0, 2)->text(), QString::number(q, 'f', 1));

    // The intake conditions of page 25 reach the selection.
    dlg.DlgData = dlg.Data();
    dlg.DlgData.A.Ta = 35;
    dlg.onSelection = [](TestDlg& d) {
        return d.DlgVerd->dvTa == 35 && d.DlgVerd->dvPa == d.DlgData.A.Pa ? int(QDialog::Accepted)
                                                                          : int(QDialog::Rejected);
    };
    dlg.AddVerdExecute();
    // An aeration calculation that stopped has no air pressure and no
    // pressure difference: the list takes the values it starts with.
    dlg.DlgData.A.Pa = std::numeric_limits<double>::quiet_NaN();
    dlg.DlgData.A.dP = std::numeric_limits<double>::quiet_NaN();
    double pa = 0, dp = 0;
    dlg.onSelection = [&](TestDlg& d) {
        pa = d.DlgVerd->dvPa;
        dp = d.DlgVerd->dvdP;
        return int(QDialog::Rejected);
    };
    dlg.AddVerdExecute();
    QCOMPARE(pa, 1013.0);
    QCOMPARE(dp, 500.0);
}

void TestCatalogues::addAndDeleteBlowers()
{
    TestDlg& dlg = *m_dlg;
    dlg.DlgData = dlg.Data();
    QWidget* panel = dlg.CreateBlowerButtons(&dlg);
    QVERIFY(panel);
    QCOMPARE(helpContextOf(dlg.BtnEditVerd), 1323);
    QVERIFY(!dlg.DelVerd->isEnabled());
    QVERIFY(dlg.BtnEditVerd->isHidden());

    // The second catalogue blower has nmax 5200; the sample's ID 104 has 3300.
    MemTable& g = dlg.DataModul->g;
    const int row = locateId(static_cast<const TableReader&>(g), 104);
    QVERIFY(row >= 0);
    addFromCatalogue(dlg, row);
    QCOMPARE(dlg.dG.recordCount(), 1);
    QCOMPARE(dlg.dG.asInteger("ID"), 104);
    QCOMPARE(dlg.dG.asInteger("n"), dlg.dG.asInteger("nmax"));
    QCOMPARE(dlg.dG.asFloat("EtaMot"), 0.95);
    QCOMPARE(dlg.dG.asFloat("EtaFU"), 1.0);
    QVERIFY(dlg.DelVerd->isEnabled());
    QVERIFY(!dlg.BtnEditVerd->isHidden());

    // A catalogue blower with nmax 3000.
    g.setAt(0, g.fieldIndex("nmax"), std::int64_t{3000});
    addFromCatalogue(dlg, 0);
    QCOMPARE(dlg.dG.recordCount(), 2);
    QCOMPARE(dlg.dG.asInteger("n"), 3000);

    // Only the selection dialog adds.
    dlg.BlowerSelected(&dlg);
    QCOMPARE(dlg.dG.recordCount(), 2);

    dlg.DelVerd->trigger();
    QCOMPARE(dlg.dG.recordCount(), 1);
    QVERIFY(dlg.DelVerd->isEnabled());
    dlg.BtnDelVerd->click();
    QCOMPARE(dlg.dG.recordCount(), 0);
    QVERIFY(!dlg.DelVerd->isEnabled());
    QVERIFY(dlg.BtnDelVerd->isHidden());
    dlg.DelVerdExecute();  // nothing left: nothing happens
    QCOMPARE(dlg.dG.recordCount(), 0);
}

void TestCatalogues::blowerEditor()
{
    QCOMPARE(TDlgEditVerd::SpeedRange(700, 3000), QStringLiteral("Bereich:   700 -  3000 1/Min"));

    TestDlg& dlg = *m_dlg;
    dlg.DlgData = dlg.Data();
    dlg.CreateBlowerButtons(&dlg);
    MemTable& g = dlg.DataModul->g;
    g.setAt(0, g.fieldIndex("nmin"), std::int64_t{700});
    g.setAt(0, g.fieldIndex("nmax"), std::int64_t{3000});
    addFromCatalogue(dlg, 0);

    QString hint, etaHint, maker, title;
    double speed = 0;
    dlg.onEditor = [&](TDlgEditVerd& e) {
        hint = e.VarDrz->Hinweis();
        etaHint = e.VarEtaMot->Hinweis();
        maker = e.Label1->text();
        title = e.windowTitle();
        speed = double(e.VarDrz->Value());
        e.VarDrz->Edit->setText(QStringLiteral("2500.4"));
        e.VarEtaMot->Edit->setText(QStringLiteral("0.93"));
        e.VarEtaFU->Edit->setText(QStringLiteral("1.2"));
        e.btnOK->click();  // an efficiency above 1 is refused
        if (e.result() == QDialog::Accepted) return int(QDialog::Accepted);
        e.VarEtaFU->Edit->setText(QStringLiteral("0.97"));
        e.btnOK->click();
        return e.result();
    };
    dlg.BtnEditVerd->click();
    QCOMPARE(title, QStringLiteral("Verdichter"));
    QCOMPARE(speed, 3000.0);
    QCOMPARE(hint, QStringLiteral("Bereich:   700 -  3000 1/Min\n"));
    QCOMPARE(etaHint, QStringLiteral("Richtwert: 0.95\n"));
    QCOMPARE(maker, QString::fromStdString(g.textAt(0, g.fieldIndex("Hersteller"))));
    QCOMPARE(dlg.messages.size(), 1);
    QCOMPARE(dlg.dG.asInteger("n"), 2500);
    QCOMPARE(dlg.dG.asFloat("EtaMot"), 0.93);
    QCOMPARE(dlg.dG.asFloat("EtaFU"), 0.97);

    // Cancel changes nothing.
    dlg.onEditor = [](TDlgEditVerd& e) {
        e.VarDrz->Edit->setText(QStringLiteral("1000"));
        e.btnCancel->click();
        return e.result();
    };
    dlg.BtnEditVerd->click();
    QCOMPARE(dlg.dG.asInteger("n"), 2500);
}

void TestCatalogues::cancelRestoresTheSelectedBlowers()
{
    TestDlg& dlg = *m_dlg;
    dlg.CreateBlowerButtons(&dlg);
    addFromCatalogue(dlg, 0);
    addFromCatalogue(dlg, 1);
    dlg.DataChanges = false;
    const MemTable before = dlg.dG;

    // Add, delete and edit, then Cancel: the table is as before.
    dlg.onShow = [](TestDlg& d) {
        addFromCatalogue(d, 2);
        d.dG.first();
        d.DelVerd->trigger();
        d.onEditor = [](TDlgEditVerd& e) {
            e.VarEtaMot->Edit->setText(QStringLiteral("0.9"));
            e.btnOK->click();
            return e.result();
        };
        d.BtnEditVerd->click();
        return int(QDialog::Rejected);
    };
    QVERIFY(!dlg.ExecuteWord(QStringLiteral("EDIT"), TModuleParam(), 1, 1));
    QVERIFY(sameTableContent(dlg.dG, before));
    QVERIFY(dlg.DelVerd->isEnabled());
    QVERIFY(!dlg.DataChanges);

    // An efficiency edited and OK: the record is the same, the calculation has changed.
    dlg.onShow = [](TestDlg& d) {
        d.dG.first();
        d.BtnEditVerd->click();
        d.DlgOKExecute();
        return d.result();
    };
    QVERIFY(dlg.ExecuteWord(QStringLiteral("EDIT"), TModuleParam(), 1, 1));
    QCOMPARE(dlg.dG.asFloat("EtaMot"), 0.9);
    QVERIFY(dlg.DataChanges);
}

QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
