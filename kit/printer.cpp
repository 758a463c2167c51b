// The Qt printer behind UI_PRINTER.

#include "kit/printer.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdlib>
#include <cstring>

#include "kit/qt/peer.h"

namespace kvt {

namespace {

// Prints through Qt in page units of 612 by 792, scaled to whatever printable area the printer
// reports. A factory, a chooser and a chosen printer name live in function-local statics, shared
// by the whole process and built on first use. Create and CreatePdf ask the factory first and fall
// back to QT_PRINTER, which picks its device once, in its constructor. A job then runs BeginJob,
// BeginPage, DrawText, EndPage and EndJob; BeginJob sets the scale that drawing depends on, and
// DrawText opens a page itself if none is open.
UI_PRINTER::FACTORY& Factory() {
  static UI_PRINTER::FACTORY factory;
  return factory;
}

UI_PRINTER::CHOOSER& Chooser() {
  static UI_PRINTER::CHOOSER chooser;
  return chooser;
}

std::string& Chosen() {
  static std::string chosen;
  return chosen;
}

// The chosen printer while it is still there, else the default one.
QPrinterInfo PrinterToUse() {
  // The name is looked up anew for each printer, so a chosen printer that has since been removed
  // falls through to the default instead of failing.
  if (!Chosen().empty()) {
    const QPrinterInfo chosen = QPrinterInfo::printerInfo(QString::fromLocal8Bit(Chosen().c_str()));
    if (!chosen.isNull()) return chosen;
  }
  return QPrinterInfo::defaultPrinter();
}

class QT_PRINTER : public UI_PRINTER {
public:
  // A PDF file of that name; an empty name: the default printer, or the
  // PDF that KVT_PRINT_PDF names.
  explicit QT_PRINTER(const std::string& pdfName = std::string()) {
    const char* named = std::getenv("KVT_PRINT_PDF");
    // An explicit name wins over the environment variable, and the variable wins over the chosen
    // printer. Either way a PDF counts as installed, even on a system without printers.
    const char* pdf = !pdfName.empty() ? pdfName.c_str() : named;
    if (pdf != nullptr && pdf[0] != '\0') {
      printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setOutputFileName(QString::fromLocal8Bit(pdf));
      installed_ = true;
    } else {
      const QPrinterInfo info = PrinterToUse();
      installed_ = !info.isNull();
      // With no printer found, printer_ stays null, so later methods test it before use.
      if (installed_) printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (printer_ != nullptr) printer_->setPageSize(QPageSize(QPageSize::Letter));
  }

  ~QT_PRINTER() override {
    // The painter must finish before the printer it paints on is destroyed.
    if (painter_.isActive()) painter_.end();
  }

  bool Installed() const override { return installed_; }

  int BeginJob(int mode, const char* fileName) override {
    (void)mode;
    // A second BeginJob during a running job is refused and leaves that job untouched.
    if (!installed_ || printer_ == nullptr || painter_.isActive()) return 0;
    // Here fileName is only the job's title; a PDF's path was fixed in the constructor.
    if (fileName != nullptr && fileName[0] != '\0') printer_->setDocName(QString::fromLocal8Bit(fileName));
    if (!painter_.begin(printer_.get())) return 0;
    const QRectF area = printer_->pageLayout().paintRectPixels(printer_->resolution());
    // Pixels per page unit: a printable width of 4896 pixels gives 4896 / 612 = 8, so x = 100
    // lands at pixel 800.
    scaleX_ = area.width() / kPageWidth;
    scaleY_ = area.height() / kPageLength;
    pages_ = 0;
    pageOpen_ = false;
    return 1;
  }

  void BeginPage() override {
    // Calling this twice without EndPage keeps the same page.
    if (!painter_.isActive() || pageOpen_) return;
    // Qt opens the first page with the job; every later one is asked for.
    if (pages_ > 0) printer_->newPage();
    ++pages_;
    pageOpen_ = true;
  }

  // Only marks the page closed; the paper advances at the next BeginPage, so no blank page trails
  // the last one.
  void EndPage() override { pageOpen_ = false; }

  void EndJob() override {
    if (painter_.isActive()) painter_.end();
    pageOpen_ = false;
  }

  void DrawText(int x, int y, const char* text, int length, int font) override {
    if (!painter_.isActive() || text == nullptr) return;
    if (!pageOpen_) BeginPage();
    const std::size_t size = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    // strnlen stops at the terminator if length overshoots, and never reads past length, so text
    // given with a length need not be terminated.
    const QString shown = ToQt(std::string(text, strnlen(text, size)));
    painter_.setFont(QtFont(font));
    painter_.setPen(Qt::black);
    // The box runs from x to the right page edge and is four cells (92 units) high; with
    // TextDontClip it positions the text but does not cut it off.
    const QRectF place(x * scaleX_, y * scaleY_, (kPageWidth - x) * scaleX_ + 1, kCellHeight * scaleY_ * 4);
    painter_.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, shown);
  }

  int TextHeight(const char* text, int font) const override {
    (void)text;
    if (printer_ == nullptr) return kCellHeight;
    const QFontMetricsF metrics(QtFont(font), printer_.get());
    // Before the first job scaleY_ is still 0, so the scale is worked out from the page layout and
    // text can be measured ahead of printing.
    const double scale =
        scaleY_ > 0 ? scaleY_
                    : printer_->pageLayout().paintRectPixels(printer_->resolution()).height() / kPageLength;
    if (scale <= 0) return kCellHeight;
    // Rounds up to whole units so that lines do not overlap: 13.2 becomes 14, while an exact 13
    // stays 13.
    const int height = static_cast<int>(metrics.height() / scale + 0.999);
    return height > 0 ? height : kCellHeight;
  }

private:
  QFont QtFont(int index) const {
    if (index < 0 || index >= kFontCount || !HasFont(index)) {
      // A logical font nobody set is the printer's default font.
      QFont base;
      base.setPointSize(10);
      return base;
    }
    const UI_PRINTER_FONT& wanted = Font(index);
    QFont font =
        wanted.fixedPitch && wanted.family.empty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    if (!wanted.family.empty()) font.setFamily(ToQt(wanted.family));
    if (wanted.fixedPitch) {
      font.setFixedPitch(true);
      font.setStyleHint(QFont::Monospace);
    }
    // A size of zero or less falls back to 10 points.
    font.setPointSize(wanted.pointSize > 0 ? wanted.pointSize : 10);
    return font;
  }

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  bool installed_ = false;
  double scaleX_ = 0;
  double scaleY_ = 0;
  int pages_ = 0;
  bool pageOpen_ = false;
};

}  // namespace

UI_PRINTER::UI_PRINTER() = default;
UI_PRINTER::~UI_PRINTER() = default;

std::unique_ptr<UI_PRINTER> UI_PRINTER::Create() {
  if (Factory()) {
    // A factory that returns null is passed over, which keeps the result non-null.
    if (std::unique_ptr<UI_PRINTER> printer = Factory()()) return printer;
  }
  return std::make_unique<QT_PRINTER>();
}

std::unique_ptr<UI_PRINTER> UI_PRINTER::CreatePdf(const std::string& fileName) {
  if (Factory()) {
    // The factory's printer is not told fileName. Without one, an empty fileName acts like Create.
    if (std::unique_ptr<UI_PRINTER> printer = Factory()()) return printer;
  }
  return std::make_unique<QT_PRINTER>(fileName);
}

UI_PRINTER::FACTORY UI_PRINTER::SetFactory(FACTORY factory) {
  FACTORY old = std::move(Factory());
  Factory() = std::move(factory);
  return old;
}

bool UI_PRINTER::ChoosePrinter() {
  // The chooser comes before the factory test, so its answer counts even when both are set.
  if (Chooser()) return Chooser()();
  if (Factory()) return false;
  const QPrinterInfo current = PrinterToUse();
  QPrinter printer = current.isNull() ? QPrinter() : QPrinter(current);
  QPrintDialog dialog(&printer);
  dialog.setWindowTitle(QStringLiteral("Printer"));
  // Only the printer is chosen here; pages and copies are the printout's.
  dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
  // Cancelling, or picking output to a file in the dialog, leaves the earlier choice in place.
  if (dialog.exec() != QDialog::Accepted || printer.outputFormat() != QPrinter::NativeFormat) return false;
  // Stored in the local 8-bit encoding, which PrinterToUse decodes again.
  Chosen() = printer.printerName().toLocal8Bit().toStdString();
  return !Chosen().empty();
}

UI_PRINTER::CHOOSER UI_PRINTER::SetChooser(CHOOSER chooser) {
  CHOOSER old = std::move(Chooser());
  Chooser() = std::move(chooser);
  return old;
}

const std::string& UI_PRINTER::ChosenPrinter() { return Chosen(); }
void UI_PRINTER::SetChosenPrinter(const std::string& name) { Chosen() = name; }

void UI_PRINTER::SetFont(int index, const UI_PRINTER_FONT& font) {
  // An index outside 0 to 3 is ignored.
  if (index < 0 || index >= kFontCount) return;
  fonts_[index] = font;
  set_[index] = true;
}

const UI_PRINTER_FONT& UI_PRINTER::Font(int index) const {
  // Static, so the reference returned for a bad index stays valid. An index in range that was
  // never set also yields default values; HasFont tells the difference.
  static const UI_PRINTER_FONT none;
  return index >= 0 && index < kFontCount ? fonts_[index] : none;
}

bool UI_PRINTER::HasFont(int index) const { return index >= 0 && index < kFontCount && set_[index]; }

}  // namespace kvt
