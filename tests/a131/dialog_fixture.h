// The set-up every design-dialog test shares: the locale and language the
// dialog texts are checked in, a template folder of the test's own (so no
// test reads the user's settings or templates), and the dialog built on it.
#pragma once

#include "shell/folders.h"
#include "tests/a131/design_dialog_double.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <clocale>
#include <memory>

namespace velmora::testing {

// Numbers in C notation, German texts ("DEU").
inline void pinDialogLocale()
{
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    LangCode = QStringLiteral("DEU");
}

// A fresh temporary folder with an empty "templates/DE" below it, made the
// program's template folder. False when the folder cannot be made.
inline bool makeTemplateFolder(std::unique_ptr<QTemporaryDir>& dir)
{
    dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QDir(dir->path()).mkpath(QStringLiteral("templates/DE"))) return false;
    TemplatesPath = dir->filePath(QStringLiteral("templates")) + QLatin1Char('/');
    return true;
}

// The dialog (the test double or a class derived from it) reading its
// templates from the folder above.
template <class Dlg = TestDlg>
std::unique_ptr<Dlg> makeDialog()
{
    auto dlg = std::make_unique<Dlg>();
    dlg->SetTemplPath(TemplatesPath);
    return dlg;
}

}  // namespace velmora::testing
