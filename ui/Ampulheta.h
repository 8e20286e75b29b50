#pragma once

#include <QApplication>

namespace tessivar::ui {

// The hourglass cursor while it lives, for a step that keeps the window busy without progress.
class Ampulheta {
  public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

}  // namespace tessivar::ui
