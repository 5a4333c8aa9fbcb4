// TFMonitor: a hidden window with one memo, created at start-up and kept for
// the program's lifetime.  Nothing shows it or writes to it.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace velmora {

class TFMonitor : public QWidget {
    Q_OBJECT

public:
    explicit TFMonitor(QWidget* parent = nullptr);

    QPlainTextEdit* Monitor = nullptr;
};

}  // namespace velmora
