// libkovapreview's C interface over the preview printer: a job executed whole, its labels
// kept as drawn and encoded as PNG when first asked for.
#include "kovapreview.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "preview/png.h"
#include "preview/printer.h"

// Both vectors share one index: the PNG at a position belongs to the label at that position, and
// an empty one means not encoded yet.
struct KovaPreviewJob {
  int dpi = 203;
  std::vector<kovapreview::PrintedLabel> labels;
  std::vector<std::vector<uint8_t>> pngs;  // encoded on demand, one for each label
  std::string report;
  std::string faults;
};

namespace {

// The one bounds check behind the label calls: a null job, a negative index and an index past the
// end all come back as null, which each caller turns into its own failure value.
const kovapreview::PrintedLabel* label_at(const KovaPreviewJob* job, int index) {
  if (!job || index < 0 || static_cast<size_t>(index) >= job->labels.size()) return nullptr;
  return &job->labels[static_cast<size_t>(index)];
}

}  // namespace

KovaPreviewJob* KovaPreviewRun(const void* bytes, size_t size, int dpi) {
  if ((dpi != 203 && dpi != 300) || (!bytes && size > 0)) return nullptr;
  try {
    auto job = std::make_unique<KovaPreviewJob>();
    job->dpi = dpi;
    kovapreview::PrinterOptions options;
    options.dpi = dpi;
    kovapreview::Report report;
    job->labels = kovapreview::render_job(
        std::string_view(static_cast<const char*>(bytes), bytes ? size : 0), options, &report);
    job->pngs.resize(job->labels.size());
    job->report = report.text();
    // A job that prints nothing counts as a fault even when no note was made, and this line then
    // comes first.
    if (report.printed == 0) job->faults += "the job prints no label\n";
    for (const kovapreview::Note& note : report.notes)
      if (note.fault) job->faults += "line " + std::to_string(note.line) + ": " + note.text + "\n";
    return job.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int KovaPreviewLabelCount(const KovaPreviewJob* job) {
  return job ? static_cast<int>(job->labels.size()) : 0;
}

int KovaPreviewLabelInfo(const KovaPreviewJob* job, int index, int* width, int* height, int* copies,
                         int* number) {
  const kovapreview::PrintedLabel* label = label_at(job, index);
  if (!label) return -1;
  if (width) *width = label->image.width;
  if (height) *height = label->image.height;
  if (copies) *copies = label->copies;
  if (number) *number = label->number;
  return 0;
}

const unsigned char* KovaPreviewLabelPng(KovaPreviewJob* job, int index, size_t* size) {
  const kovapreview::PrintedLabel* label = label_at(job, index);
  if (!label) return nullptr;
  std::vector<uint8_t>& png = job->pngs[static_cast<size_t>(index)];
  try {
    // Encoded once, then served from the job, so the pointer returned earlier stays good on later
    // calls.
    if (png.empty() && !kovapreview::encode_png(label->image, job->dpi, png)) {
      // A failed encoding may leave some bytes behind; left in place, the next call would take
      // them for a finished image.
      png.clear();
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (size) *size = png.size();
  return png.data();
}

// The text belongs to the job and ends with it; a null job gives an empty string rather than null.
const char* KovaPreviewReport(const KovaPreviewJob* job) { return job ? job->report.c_str() : ""; }

const char* KovaPreviewFaults(const KovaPreviewJob* job) { return job ? job->faults.c_str() : ""; }

void KovaPreviewFree(KovaPreviewJob* job) { delete job; }
