/*
 * Shows a frameless start window with a gradient picture and two centred captions. The constructor
 * builds and centres it without showing it; ShowNow makes it visible and painted even while
 * start-up code keeps the event loop from running. A click closes it.
 */
#include "sharedforms/SplashScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "platform/CodePage.h"

namespace {

constexpr int kWidth = 424;
constexpr int kHeight = 350;

QPixmap Picture(int w, int h, const QColor& from, const QColor& to) {
  QPixmap pm(w, h);
  QPainter p(&pm);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  p.fillRect(pm.rect(), g);
  return pm;
}

}  // namespace

TSplashScreen::TSplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint |
                                                      Qt::WindowStaysOnTopHint) {
  setObjectName("TSplashScreen");
  setWindowTitle(platform::W1252ToQString("v  e  m  o"));
  // Closing only hides the window; whoever created it still has to delete it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Four more than the picture, which sits at (2, 2), leaving 2 pixels on each side.
  setFixedSize(kWidth + 4, kHeight + 4);
  setStyleSheet("TSplashScreen { border: 2px solid #3a5f8a; }");

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(2, 2, kWidth, kHeight);
  Image1->setPixmap(Picture(kWidth, kHeight, QColor(166, 202, 240), QColor(240, 248, 255)));

  Image2 = new QLabel(this);
  Image2->setObjectName("Image2");
  Image2->setTextFormat(Qt::PlainText);
  Image2->setText(platform::W1252ToQString("v  e  m  o"));
  QFont f = Image2->font();
  f.setPixelSize(48);
  f.setBold(true);
  Image2->setFont(f);
  Image2->setAlignment(Qt::AlignCenter);
  Image2->setGeometry(2, 100, kWidth, 80);

  Image9 = new QLabel(this);
  Image9->setObjectName("Image9");
  Image9->setTextFormat(Qt::PlainText);
  Image9->setText(platform::W1252ToQString("medlemsvemo64"));
  Image9->setAlignment(Qt::AlignCenter);
  Image9->setGeometry(2, 200, kWidth, 30);

  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect sg = s->availableGeometry();
    // Centres by rect(), so the fixed size must be set before.
    move(sg.center() - rect().center());
  }
}

void TSplashScreen::ShowNow() {
  show();
  repaint();
  // User input is held back here, so a click cannot close the window inside this call.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashScreen::mousePressEvent(QMouseEvent*) { close(); }
