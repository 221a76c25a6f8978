// A print job on a KOVA printer: each page composed through the library into its own printer
// (KovaPrinterCreate a job), whose connection is the job's device (KovaCreateMemoryPrn), so
// that each label goes out as soon as it is composed; raw KOVA jobs passed through unchanged.
#pragma once

#include <pappl/pappl.h>

#include <cstddef>

namespace kova_app {

inline constexpr const char* kKovaFormat = "application/vnd.kova";

// Sets the raster, raw and status callbacks of a KOVA driver.
void set_job_callbacks(pappl_pr_driver_data_t* data);

// Whether the first bytes of a document read as a KOVA job: lines of printable text that begin
// with a command letter the printer knows, a graphic or font download among them.
bool looks_like_kova(const unsigned char* bytes, size_t size);

// PAPPL's format callback: application/vnd.kova for a document that looks like a KOVA job.
const char* sniff_format(const unsigned char* header, size_t size, void* context);

}  // namespace kova_app
