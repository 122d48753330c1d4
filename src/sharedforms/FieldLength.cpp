#include "sharedforms/FieldLength.h"

#include <QLineEdit>
#include <QValidator>
#include <QVariant>

#include "runtime/EnteredText.h"

namespace {

constexpr const char* kLimitProperty = "fieldCapacity";

// Accepts a text exactly when its stored form fits the field.
class TFieldLengthValidator final : public QValidator {
 public:
  TFieldLengthValidator(int capacity, QObject* parent) : QValidator(parent), capacity_(capacity) {}
  State validate(QString& input, int&) const override {
    return CleanEnteredText(input).size() <= static_cast<std::size_t>(capacity_) ? Acceptable : Invalid;
  }

 private:
  int capacity_;
};

}  // namespace

void LimitToField(QLineEdit* edit, int capacity) {
  edit->setMaxLength(capacity);
  edit->setValidator(new TFieldLengthValidator(capacity, edit));
  edit->setProperty(kLimitProperty, capacity);
}

int FieldLimit(const QLineEdit* edit) {
  const QVariant v = edit->property(kLimitProperty);
  return v.isValid() ? v.toInt() : 0;
}
