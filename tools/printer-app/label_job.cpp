#include "label_job.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <string_view>

#include "compose.h"
#include "device_turn.h"
#include "driver.h"
#include "last_label.h"
#include "models.h"
#include "page.h"
#include "settings.h"
#include "stall_watch.h"
#include "winkova.h"

namespace kova_app {
namespace {

// What a job keeps from its first callback to its last.
struct LabelJob {
  pappl_job_t* job = nullptr;
  pappl_device_t* device = nullptr;
  const Model* model = nullptr;
  DeviceTurn turn;
  KovaPrinter* printer = nullptr;
  KovaPrinter* previous = nullptr;
  LabelSetup setup;
  Rendering rendering = Rendering::kByTile;
  std::unique_ptr<PageRaster> page;
  int bits = 8;
  bool high_is_black = false;
  bool undelivered = false;  // bytes of the job did not reach the printer
  std::string last_write;    // the last label's bytes, for its picture

  ~LabelJob() {
    if (printer) {
      K_ClosePrn();
      KovaPrinterSelect(previous);
      KovaPrinterDestroy(printer);
    }
  }
};

// The library's connection of a job: each job write goes to the device whole.
int WINKOVA_CALL deliver(void* user, const void* bytes, uint32_t length) {
  auto* j = static_cast<LabelJob*>(user);
  if (j->undelivered) return 0;
  const ssize_t written = papplDeviceWrite(j->device, bytes, length);
  if (written != static_cast<ssize_t>(length)) {
    j->undelivered = true;
    papplLogJob(j->job, PAPPL_LOGLEVEL_ERROR, "The printer took %ld of %u bytes.",
                static_cast<long>(written), length);
    return 0;
  }
  j->last_write.assign(static_cast<const char*>(bytes), length);
  return 1;
}

// A job PAPPL started a second time (see device_turn.h). Its own thread ends here: returning
// would let PAPPL finish the job twice, which lists it twice among the completed jobs and frees
// it twice when they are cleaned. A job streamed from its client (no file) is processed in the
// client's thread, which must answer: that one only fails.
void end_duplicate(pappl_job_t* job) {
  papplLogJob(job, PAPPL_LOGLEVEL_WARN, "Job started a second time; printed once.");
  if (papplJobGetFilename(job)) pthread_exit(nullptr);
}

const Model& model_of(pappl_job_t* job) {
  pappl_pr_driver_data_t data;
  papplPrinterGetDriverData(papplJobGetPrinter(job), &data);
  const Model* model = static_cast<const Model*>(data.extension);
  return model ? *model : kModels[0];
}

const char* vendor(const pappl_pr_options_t* o, const char* name) {
  return cupsGetOption(name, o->num_vendor, o->vendor);
}

Tracking tracking_of(pappl_media_tracking_t t) {
  if (t == PAPPL_MEDIA_TRACKING_CONTINUOUS || t == PAPPL_MEDIA_TRACKING_WEB)
    return Tracking::kContinuous;
  return t == PAPPL_MEDIA_TRACKING_MARK ? Tracking::kMark : Tracking::kGap;
}

LabelMode mode_of(pappl_label_mode_t mode) {
  if (mode == PAPPL_LABEL_MODE_CUTTER) return LabelMode::kCutter;
  if (mode == PAPPL_LABEL_MODE_REWIND) return LabelMode::kRewind;
  return LabelMode::kTearOff;
}

// The label setup of a job: the page's size from its raster, the rest from the job's options
// and the printer's configured label handling.
LabelSetup setup_of(pappl_job_t* job, const pappl_pr_options_t* o, const Model& m) {
  pappl_pr_driver_data_t d;
  papplPrinterGetDriverData(papplJobGetPrinter(job), &d);
  LabelSetup s;
  const int dpi = m.dpi;
  s.width_dots = static_cast<int>(o->header.cupsWidth);
  s.length_dots = static_cast<int>(o->header.cupsHeight);
  s.gap_dots = gap_dots(tracking_of(o->media.tracking), dpi);
  s.darkness = darkness_level(o->darkness_configured, o->print_darkness);
  s.speed = speed_level(o->print_speed);
  s.left_dots = std::max(0, dots(o->media.left_offset, dpi));
  s.top_dots = std::max(0, dots(o->media.top_offset, dpi));
  const PrintMethod method = print_method(o->media.type).value_or(PrintMethod::kDirectThermal);
  const OptionLine line = option_line(mode_of(d.mode_configured), method);
  s.option_object = line.object;
  s.option_value = line.value;
  if (d.tear_offset_configured != 0)
    s.cut_peel_offset = std::clamp(dots(d.tear_offset_configured, dpi), -128, 127);
  if (const char* v = vendor(o, kCutPeelOffsetOption); v && std::atoi(v) != 0)
    s.cut_peel_offset = std::clamp(std::atoi(v), -128, 127);
  if (const char* v = vendor(o, kDirectionOption); v && std::string_view(v) == "bottom-first")
    s.direction = 'B';
  if (const char* v = vendor(o, kBackfeedOption)) s.backfeed = backfeed_mode(v);
  if (const char* v = vendor(o, kBackfeedOffsetOption); v && std::atoi(v) != 0)
    s.backfeed_offset = std::clamp(std::atoi(v), -127, 127);
  return s;
}

Rendering rendering_of(const pappl_pr_options_t* o) {
  if (o->print_color_mode == PAPPL_COLOR_MODE_BI_LEVEL) return Rendering::kThreshold;
  switch (o->print_content_optimize) {
    case PAPPL_CONTENT_PHOTO:
      return Rendering::kDither;
    case PAPPL_CONTENT_GRAPHIC:
    case PAPPL_CONTENT_TEXT:
    case PAPPL_CONTENT_TEXT_AND_GRAPHIC:
      return Rendering::kThreshold;
    default:
      return Rendering::kByTile;
  }
}

LabelJob* label_job(pappl_job_t* job) { return static_cast<LabelJob*>(papplJobGetData(job)); }

// The job's own printer of the library, its connection the device. Null after a failure,
// which is logged.
LabelJob* start_label_job(pappl_job_t* job, pappl_device_t* device) {
  auto j = std::make_unique<LabelJob>();
  j->job = job;
  j->device = device;
  j->model = &model_of(job);
  if (!j->turn.take(papplJobGetPrinter(job), job)) {
    end_duplicate(job);
    return nullptr;
  }
  j->printer = KovaPrinterCreate();
  if (!j->printer) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "No memory for the job.");
    return nullptr;
  }
  j->previous = KovaPrinterSelect(j->printer);
  if (const int r = KovaCreateMemoryPrn(deliver, j.get()); r != 0) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "The job cannot start (code %d).", r);
    return nullptr;
  }
  papplJobSetData(job, j.get());
  return j.release();
}

void end_label_job(pappl_job_t* job) {
  delete label_job(job);
  papplJobSetData(job, nullptr);
}

bool rstartjob(pappl_job_t* job, pappl_pr_options_t* o, pappl_device_t* device) {
  LabelJob* j = start_label_job(job, device);
  if (!j) return false;
  j->rendering = rendering_of(o);
  return true;
}

bool rstartpage(pappl_job_t* job, pappl_pr_options_t* o, pappl_device_t*, unsigned) {
  LabelJob* j = label_job(job);
  if (!j) return false;
  j->setup = setup_of(job, o, *j->model);
  j->page = std::make_unique<PageRaster>(o->header.cupsWidth, o->header.cupsHeight);
  j->bits = static_cast<int>(o->header.cupsBitsPerPixel);
  j->high_is_black = o->header.cupsColorSpace == CUPS_CSPACE_K;
  return true;
}

bool rwriteline(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t*, unsigned y,
                const unsigned char* line) {
  LabelJob* j = label_job(job);
  if (!j || !j->page) return false;
  j->page->set_row(y, line, j->bits, j->high_is_black);
  return true;
}

bool rendpage(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device, unsigned) {
  LabelJob* j = label_job(job);
  if (!j || !j->page) return false;
  const int r = compose_label(j->setup, inked_bands(*j->page, j->rendering));
  j->page.reset();
  papplDeviceFlush(device);
  if (r != 0) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "The label was not printed (code %d).", r);
    return false;
  }
  return true;
}

// What a job's end says of the printer: offline while its bytes do not reach it, and the job
// aborted, never "completed", with the reason in its message.
// A printer that stopped reading stays shown stalled instead (stall_watch.h).
bool report_delivery(pappl_job_t* job, bool delivered) {
  pappl_printer_t* printer = papplJobGetPrinter(job);
  if (delivered) {
    papplPrinterSetReasons(printer, PAPPL_PREASON_NONE, PAPPL_PREASON_OFFLINE);
  } else if (is_stalled(printer)) {
    papplJobSetMessage(job, "Not printed: the printer stopped reading (stalled).");
  } else {
    papplPrinterSetReasons(printer, PAPPL_PREASON_OFFLINE, PAPPL_PREASON_NONE);
    papplJobSetMessage(job, "Not printed: the printer did not take the job's bytes.");
  }
  return delivered;
}

bool rendjob(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device) {
  LabelJob* j = label_job(job);
  const bool delivered = j && !j->undelivered;
  papplDeviceFlush(device);
  if (delivered && !j->last_write.empty())
    draw_last_label(papplJobGetPrinter(job), j->last_write, j->model->dpi);
  end_label_job(job);
  return report_delivery(job, delivered);
}

// A raw KOVA job: its bytes to the device unchanged, a block at a time.
bool print_raw(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device) {
  DeviceTurn turn;
  if (!turn.take(papplJobGetPrinter(job), job)) {
    end_duplicate(job);
    return false;
  }
  const char* path = papplJobGetFilename(job);
  FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "The job's file cannot be read.");
    return false;
  }
  papplJobSetImpressions(job, 1);
  bool ok = true;
  unsigned char buffer[65536];
  size_t n;
  while (ok && !papplJobIsCanceled(job) && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    ok = papplDeviceWrite(device, buffer, n) == static_cast<ssize_t>(n);
  std::fclose(file);
  papplDeviceFlush(device);
  if (ok)
    papplJobSetImpressionsCompleted(job, 1);
  else if (papplJobIsCanceled(job))
    return true;
  return report_delivery(job, ok);
}

}  // namespace

void set_job_callbacks(pappl_pr_driver_data_t* d) {
  d->printfile_cb = print_raw;
  d->rstartjob_cb = rstartjob;
  d->rstartpage_cb = rstartpage;
  d->rwriteline_cb = rwriteline;
  d->rendpage_cb = rendpage;
  d->rendjob_cb = rendjob;
}

bool looks_like_kova(const unsigned char* bytes, size_t size) {
  // The lines a job begins with: a new image, form, graphic and font commands, settings.
  static const std::regex kFirstLine(
      R"re(N|(FK|FS|FR|FE|GM|GK|ES)".*|q\d+|Q\d+,\d+|D\d+|S\d+|Z[TB]|R\d+,\d+|O(D|N|C\d+|D,C\d+|D,N)?|I[78],.*|U)re");
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
  const size_t end = text.find('\n');
  if (end == std::string_view::npos || end > 512) return false;
  std::string first(text.substr(0, end));
  if (!first.empty() && first.back() == '\r') first.pop_back();
  for (char c : first)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return std::regex_match(first, kFirstLine);
}

const char* sniff_format(const unsigned char* header, size_t size, void*) {
  return looks_like_kova(header, size) ? kKovaFormat : nullptr;
}

}  // namespace kova_app
