// What the aeration page tests and the page-refresh benchmark both do: read
// the resident memory of the process and confirm an input on a page the way
// the user does, with the charts drawn as the screen would.
#pragma once

#include "shell/edit_float.h"

#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QString>

#include <optional>
#include <unistd.h>

namespace velmora::testing {

// Resident memory of the process in MB; nothing when /proc cannot be read.
inline std::optional<double> ResidentMB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    bool ok = false;
    const double pages = f.readAll().split(' ').value(1).toDouble(&ok);
    if (!ok) return std::nullopt;
    return pages * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Confirms text in an edit of the page, as the user does, and draws the
// charts as the screen would.
inline void EnterAndDraw(TEditFloat* edit, const QString& text, const QList<QChartView*>& charts)
{
    edit->setText(text);
    edit->Validate();
    // What the dialog's event loop does between two inputs: the chart
    // deletes the items of removed series later.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QChartView* v : charts) v->grab();
}

}  // namespace velmora::testing
