// TVelmoraApplication: the application object.  An exception that escapes an
// event handler never crosses the event loop: it is shown to the user as an
// error message and the program goes on.
#pragma once

#include <QApplication>

#include <functional>

namespace velmora {

class TVelmoraApplication : public QApplication {
    Q_OBJECT

public:
    TVelmoraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an unexpected error (stderr too); a second error while the first
    // is shown goes to stderr only.
    static void ShowUnexpectedError(const QString& what);
    // The function that shows the error (tests replace it).
    static std::function<void(const QString&)>& ErrorReporter();
};

// Runs f; an exception is shown with ShowUnexpectedError and false returned.
bool RunGuarded(const std::function<void()>& f);

}  // namespace velmora
