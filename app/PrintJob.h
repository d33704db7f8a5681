#pragma once
// One print job on the program's printer. A printer queue takes the pages as they are painted.
// A PDF printer's pages are made in memory, with the printer's page layout and resolution, and
// only a job that ends well puts them into the printer's file, whole: a job that fails leaves
// any old file as it was.

#include <QBuffer>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

class TPrintJob {
public:
  // The job on Printer, which must outlive it. Printer's document name becomes the PDF's title.
  explicit TPrintJob(QPrinter& Printer);
  ~TPrintJob();
  TPrintJob(const TPrintJob&) = delete;
  TPrintJob& operator=(const TPrintJob&) = delete;

  // What the pages are painted on: the printer itself, or the PDF in memory.
  QPagedPaintDevice& Device();

  // Ends the job once its painter has ended: a PDF is written whole into the printer's file.
  // Throws ui::Exception naming the system's reason when it cannot be; the old file stays.
  void Finish();
  // Drops the job: a printer queue drops what it was given, a PDF is not written.
  void Abort();

private:
  QPrinter& FPrinter;
  QBuffer FBytes;
  std::unique_ptr<QPdfWriter> FPdf;
};
