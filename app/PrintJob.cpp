#include "app/PrintJob.h"

#include "ui/WholeFile.h"

#include <QPdfWriter>
#include <QPrinter>

TPrintJob::TPrintJob(QPrinter& Printer) : FPrinter(Printer) {
  if (Printer.outputFormat() != QPrinter::PdfFormat || Printer.outputFileName().isEmpty()) return;
  FBytes.open(QIODevice::WriteOnly);
  FPdf = std::make_unique<QPdfWriter>(&FBytes);
  // The printer's sheet, margins, full-page mode and resolution: the pages come out as the
  // printer itself would have painted them.
  FPdf->setPdfVersion(Printer.pdfVersion());
  FPdf->setResolution(Printer.resolution());
  FPdf->setPageLayout(Printer.pageLayout());
  FPdf->setTitle(Printer.docName());
  FPdf->setCreator(Printer.creator());
}

TPrintJob::~TPrintJob() = default;

QPagedPaintDevice& TPrintJob::Device() {
  if (FPdf) return *FPdf;
  return FPrinter;
}

void TPrintJob::Finish() {
  if (FPdf) ui::WriteWholeFile(FPrinter.outputFileName(), FBytes.data());
}

void TPrintJob::Abort() {
  if (!FPdf) FPrinter.abort();
}
