#include "platform/Translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool InstallSwedishTranslation() {
  // One translator for the whole run; loading twice keeps the first.
  static QTranslator* translator = nullptr;
  if (translator != nullptr) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QLocale(QLocale::Swedish, QLocale::Sweden), QStringLiteral("qt"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  translator = t;
  return true;
}

QString SwedishButtonText(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Cancel: return QStringLiteral("Avbryt");
    case QMessageBox::Abort: return QStringLiteral("&Avbryt");
    case QMessageBox::Retry: return QString::fromUtf8("&F\xC3\xB6rs\xC3\xB6k igen");
    case QMessageBox::Ignore: return QStringLiteral("&Ignorera");
    case QMessageBox::Yes: return QStringLiteral("&Ja");
    case QMessageBox::No: return QStringLiteral("&Nej");
    case QMessageBox::Close: return QString::fromUtf8("St\xC3\xA4ng");
    default: return {};
  }
}

void SetSwedishButtonTexts(QMessageBox& box) {
  for (QAbstractButton* b : box.buttons()) {
    const QString text = SwedishButtonText(box.standardButton(b));
    if (!text.isEmpty()) b->setText(text);
  }
}

}  // namespace platform
