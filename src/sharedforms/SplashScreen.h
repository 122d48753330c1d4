// The splash window shown while the program starts.
#pragma once

#include <QWidget>

class QLabel;

class TSplashScreen : public QWidget {
  Q_OBJECT
 public:
  TSplashScreen();

  // Shows the window and paints it at once, before the event loop runs.
  void ShowNow();

  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Image9 = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* event) override;  // FormClick: closes
};
