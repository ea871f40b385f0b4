#pragma once
// Entry-field checks with the dialog framework's standard messages.
//
// A field is first parsed (a text that is not a number of the kind gives
// "请键入一个数。" or "请键入一个整数。"), then checked against its bounds
// (the range message names both bounds; real bounds are written with up to
// six significant digits). A failing check shows its message in a box with
// the program's caption, puts the focus back into the field with its text
// selected, and returns false; the caller then writes nothing.
//
// A rule checks what the operator typed. A line edit that shows a stored
// value (`showStored`) and still shows it is untouched: its check passes
// without a look at the text and leaves *out as it was (the caller holds the
// stored value there), so a stored value a rule would refuse never blocks a
// save; the field is then not written (`changed`).

#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace ddx {

// The framework's message texts.
QString realParseMessage();                       // "请键入一个数。"
QString intParseMessage();                        // "请键入一个整数。"
QString realRangeMessage(double min, double max); // "“请填入一个在1和3000之间的数字。”"
QString intRangeMessage(long min, long max);      // "“请填入一个在0和99之间的整数。”"

// %g: a real number with up to six significant digits.
QString formatG(double value);

// The framework's parsing: blanks and tabs around the number are allowed,
// anything else after it is not; an empty text is not a number, and neither
// is a text that reads as zero without starting with the digit 0.
std::optional<double> parseReal(const QString &text);
std::optional<long> parseInt(const QString &text);

// The checks. `focus` (may be null) gets the focus back on failure;
// `parent` owns the message box. On success *out holds the value.
bool checkReal(QWidget *parent, const QString &text, double min, double max, double *out, QWidget *focus = nullptr);
bool checkInt(QWidget *parent, const QString &text, long min, long max, long *out, QWidget *focus = nullptr);

// A single-precision field: parsed like a real, held as a float, its bounds
// compared in single precision (so that the bound 0.01 accepts the float
// the text "0.01" gives); the range message is the real one.
bool checkFloat(QWidget *parent, const QString &text, float min, float max, float *out, QWidget *focus = nullptr);

// Convenience forms for a line edit: its text, the edit refocused on failure;
// an untouched edit passes (above).
bool checkReal(QLineEdit *edit, double min, double max, double *out);
bool checkInt(QLineEdit *edit, long min, long max, long *out);
bool checkFloat(QLineEdit *edit, float min, float max, float *out);

// Shows a stored text whole, however long (the edit's own limit of 32,767
// characters would cut it), so that what the edit then holds is what was
// shown, and keeps that text on the edit as its stored one: a save compares
// with it (`changed`), checks the field and writes it only when the operator
// changed it.
void showStored(QLineEdit *edit, const QString &text);
// True unless the edit shows the text `showStored` gave it: an edit never
// given a stored text is always changed (what it holds is the operator's).
bool changed(const QLineEdit *edit);

} // namespace ddx
