// Every export called with hostile arguments, each call in a child process of its own: null
// pointers, empty and 1 MiB strings, negative, zero and extreme numbers, a font description
// whose face name has no end. The child makes the call before any connection and again on an
// open file connection, prints what was composed and exits; it must neither crash, nor hang,
// nor report anything under the sanitizers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

#include "winkova.h"

namespace {

constexpr size_t kHuge = 1 << 20;
constexpr size_t kAnswerRoom = 2 * kHuge;  // the room of the buffer that answers are read into
constexpr int kProfiles = 4;

// The arguments of one call. Argument i of a call in profile p takes the hostile value
// number (p + i * shift) % 4 of its type, so that a call sees both uniform and mixed values.
class Hostile {
 public:
  Hostile(int profile, int shift) : profile_(profile), shift_(shift) {
    for (size_t i = 0; i < kHuge; ++i) huge_[i] = 'A' + static_cast<char>(i % 26);
    const char nasty[] = "\"\\,\r\n<+1>\xff\x80~%";
    for (size_t i = 0; i < kHuge; ++i) nasty_[i] = nasty[i % (sizeof nasty - 1)];
    std::memset(&font_, 'A', sizeof font_);  // a face name with no terminator
  }
  ~Hostile() {
    KovaPrinterSelect(nullptr);
    for (KovaPrinter* p : printers_) KovaPrinterDestroy(p);
    for (HBITMAP b : bitmaps_) KovaDeleteBitmap(b);
  }

  template <class T>
  T make(int index);

 private:
  int value(int index) const { return (profile_ + index * shift_) % kProfiles; }

  int profile_, shift_;
  std::vector<char> huge_ = std::vector<char>(kHuge + 4, 0);   // 'A'..'Z', then NULs
  std::vector<char> nasty_ = std::vector<char>(kHuge + 4, 0);  // quotes, escapes, high bytes
  std::vector<char> out_ = std::vector<char>(kAnswerRoom, 0);  // room for any answer
  int ints_[16] = {};
  LOGFONTA font_;
  CDC dc_{};
  std::vector<KovaPrinter*> printers_;
  std::vector<HBITMAP> bitmaps_;
};

template <>
int Hostile::make<int>(int index) {
  static constexpr int kValues[] = {0, -1, INT_MAX, INT_MIN};
  return kValues[value(index)];
}
template <>
uint32_t Hostile::make<uint32_t>(int index) {
  static constexpr uint32_t kValues[] = {0, 1, UINT32_MAX, 0x80000000u};
  return kValues[value(index)];
}
template <>
char Hostile::make<char>(int index) {
  static constexpr char kValues[] = {'\0', 'N', '\x7f', '\x80'};
  return kValues[value(index)];
}
template <>
const char* Hostile::make<const char*>(int index) {
  const char* values[] = {nullptr, "", huge_.data(), nasty_.data()};
  return values[value(index)];
}
template <>
const void* Hostile::make<const void*>(int index) {
  return make<const char*>(index);
}
template <>
unsigned char* Hostile::make<unsigned char*>(int index) {
  return value(index) == 0 ? nullptr : reinterpret_cast<unsigned char*>(nasty_.data());
}
template <>
void* Hostile::make<void*>(int index) {
  return value(index) == 0 ? nullptr : out_.data();
}
template <>
char* Hostile::make<char*>(int index) {
  return value(index) == 0 ? nullptr : out_.data();
}
template <>
int* Hostile::make<int*>(int index) {
  if (value(index) == 0) return nullptr;
  ints_[index] = make<int>(index);
  return &ints_[index];
}
template <>
LOGFONTA* Hostile::make<LOGFONTA*>(int index) {
  if (value(index) == 0) return nullptr;
  font_.lfHeight = make<int>(index + 1);
  font_.lfWidth = make<int>(index + 2);
  font_.lfWeight = make<int>(index + 3);
  return &font_;
}
template <>
HDC Hostile::make<HDC>(int index) {
  return value(index) == 0 ? nullptr : KovaGetScreenDC();
}
template <>
CDC* Hostile::make<CDC*>(int index) {
  if (value(index) == 0) return nullptr;
  dc_.m_hDC = KovaGetScreenDC();
  return &dc_;
}
template <>
HBITMAP Hostile::make<HBITMAP>(int index) {
  if (value(index) == 0) return nullptr;
  const uint32_t pixels[4] = {0, 0xFFFFFF, 0xFFFFFF, 0};
  HBITMAP b = KovaCreateBitmap(2, 2, 32, pixels);
  bitmaps_.push_back(b);
  return b;
}
template <>
KovaPrinter* Hostile::make<KovaPrinter*>(int index) {
  if (value(index) == 0) return nullptr;
  KovaPrinter* p = KovaPrinterCreate();
  printers_.push_back(p);
  return p;
}
template <>
KovaMessageBoxHandler Hostile::make<KovaMessageBoxHandler>(int) {
  return nullptr;
}
// A job handler: none, one that takes every job, or one that refuses it.
int WINKOVA_CALL take_job(void*, const void*, uint32_t) { return 1; }
int WINKOVA_CALL refuse_job(void*, const void*, uint32_t) { return 0; }
template <>
KovaJobHandler Hostile::make<KovaJobHandler>(int index) {
  static constexpr KovaJobHandler kValues[] = {nullptr, take_job, refuse_job, take_job};
  return kValues[value(index)];
}

// Calls `function` with arguments made by `h`, in order.
template <class R, class... A, size_t... I>
void call_with(R (*function)(A...), Hostile& h, std::index_sequence<I...>) {
  std::tuple<A...> args{h.make<A>(static_cast<int>(I))...};
  std::apply(function, args);
}
template <class R, class... A>
std::function<void(Hostile&)> hostile(R (*function)(A...)) {
  return [function](Hostile& h) { call_with(function, h, std::index_sequence_for<A...>{}); };
}

// Exports whose results the caller owns, or that wait as long as they are told.
KovaPrinter* create_and_destroy_printer() {
  KovaPrinterDestroy(KovaPrinterCreate());
  return nullptr;
}
void destroy_printer(KovaPrinter* unused) {
  (void)unused;
  KovaPrinterDestroy(KovaPrinterCreate());
}
HBITMAP create_and_delete_bitmap(int width, int height, int bits_per_pixel, const void* bits) {
  KovaDeleteBitmap(KovaCreateBitmap(width, height, bits_per_pixel, bits));
  return nullptr;
}
// A length beyond the caller's own bytes is the caller's overrun: the length given is at most
// that of the bytes there are (a null pointer keeps its length).
int write_own_bytes(int immediate, const void* bytes, uint32_t length) {
  const auto own = static_cast<uint32_t>(bytes ? std::strlen(static_cast<const char*>(bytes)) : 0);
  return K_WriteData(immediate, bytes, bytes ? std::min(length, own) : length);
}
// A caller that asks K_ReadData to wait a day waits a day: the wait is kept short. A length
// beyond the caller's buffer is the caller's overrun: the length given is at most the room of
// the answer buffer (a null pointer keeps its length).
uint32_t read_briefly(void* buffer, uint32_t length, uint32_t timeout) {
  const uint32_t room = buffer ? std::min<uint32_t>(length, kAnswerRoom) : length;
  return K_ReadData(buffer, room, timeout % 200);
}
// The handler a caller passes is the caller's; null puts the library's back.
void set_handler(KovaMessageBoxHandler, void* user) { KovaSetMessageBoxHandler(nullptr, user); }

struct Row {
  const char* name;
  std::function<void(Hostile&)> call;
};

#define ROW(f) \
  Row { #f, hostile(&f) }
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      Row{"KovaSetMessageBoxHandler", hostile(&set_handler)},
      ROW(KovaGetScreenDC),
      ROW(KovaReleaseDC),
      Row{"KovaCreateBitmap", hostile(&create_and_delete_bitmap)},
      ROW(KovaDeleteBitmap),
      ROW(KovaAddFontFile),
      ROW(K_CreatePrn),
      ROW(K_ClosePrn),
      ROW(K_Set_PrinterDC),
      ROW(K_Set_CommTimeout),
      ROW(K_Get_CommTimeout),
      Row{"KovaPrinterCreate", hostile(&create_and_destroy_printer)},
      ROW(KovaPrinterSelect),
      Row{"KovaPrinterDestroy", hostile(&destroy_printer)},
      ROW(KovaCreateMemoryPrn),
      ROW(KovaSetNetworkDelivery),
      ROW(K_Print_Out),
      ROW(K_Print_MCopy),
      ROW(K_Set_DebugDialog),
      ROW(K_Set_ErrorDlg),
      ROW(K_Set_ProcessDlg),
      ROW(K_Get_DLL_Version),
      ROW(K_Get_DLL_VersionA),
      ROW(KovaErrorText),
      ROW(K_CreatePort),
      ROW(K_CreateUSBPort),
      ROW(K_CreateNetPort),
      ROW(K_GetUSBBufferLen),
      ROW(K_EnumUSB),
      ROW(K_GetUSBDeviceInfo),
      ROW(K_GetNetPrinterBufferLen),
      ROW(K_EnumNetPrinter),
      ROW(K_Set_Prncomport_PC),
      ROW(K_Set_Prncomport),
      Row{"K_WriteData", hostile(&write_own_bytes)},
      Row{"K_ReadData", hostile(&read_briefly)},
      ROW(K_GetPrinterResponse),
      ROW(K_ResetPrinter),
      ROW(K_TFeedMode),
      ROW(K_TFeedTest),
      ROW(K_Error_Reporting),
      ROW(K_Set_Labgap),
      ROW(K_Set_Labwidth),
      ROW(K_Set_Originpoint),
      ROW(K_Set_Direction),
      ROW(K_Set_Darkness),
      ROW(K_Set_Speed),
      ROW(K_Set_Backfeed),
      ROW(K_Set_Backfeed_Offset),
      ROW(K_Set_CutPeel_Offset),
      ROW(K_Select_Option),
      ROW(K_Select_Option2),
      ROW(K_Select_Symbol),
      ROW(K_Select_Symbol2),
      ROW(KovaSetTextEncoding),
      ROW(KovaSetValidation),
      ROW(K_Prn_Configuration),
      ROW(K_Set_FlashMemory),
      ROW(K_Set_LabelForSmartPrint),
      ROW(K_Initial_Setting),
      ROW(K_Set_Form),
      ROW(K_Set_Form_New),
      ROW(K_Del_Form),
      ROW(K_Execute_Form),
      ROW(K_Print_Form),
      ROW(K_Print_Form_Save),
      ROW(K_Prn_Text),
      ROW(K_Prn_Text_A),
      ROW(K_Prn_Barcode),
      ROW(K_Prn_Barcode_A),
      ROW(K_Bar2d_QR),
      ROW(K_Bar2d_PDF417),
      ROW(K_Bar2d_PDF417_N),
      ROW(K_Bar2d_Maxi),
      ROW(K_Bar2d_DataMatrix),
      ROW(K_Draw_Box),
      ROW(K_Draw_Line),
      ROW(K_Define_Date),
      ROW(K_Define_Time),
      ROW(K_Prn_Text_Form),
      ROW(K_Prn_Barcode_Form),
      ROW(K_Get_Graphic_ColorBMP),
      ROW(K_Get_Graphic_ColorBMPEx),
      ROW(K_Get_Graphic_ColorBMP_HBitmap),
      ROW(K_Set_BMPSave),
      ROW(K_Get_Pcx),
      ROW(K_Load_Pcx),
      ROW(K_Del_Pcx),
      ROW(K_Draw_Ellipse),
      ROW(K_Draw_Diagonal),
      ROW(K_Prn_Text_TrueType),
      ROW(K_Prn_Text_TrueType_W),
      ROW(K_Prn_Text_TrueType_Uni),
      ROW(K_Prn_Text_TrueType_UniB),
      ROW(K_Make_SoftFont),
      ROW(K_Prn_Text_SoftFont),
      ROW(K_Open_ChineseFont),
      ROW(K_Prn_Text_Chinese),
      ROW(K_Get_Graphic_ColorBMP_Mem),
  };
  return table;
}
#undef ROW

void quiet(void*, const char*, const char*, int) {}

// The child: the call without a connection, then on a file connection, and a print of what
// it composed. Its exit status is 0 unless something went wrong.
[[noreturn]] void run_child(const Row& row, int profile, int shift, const std::string& dir) {
  alarm(120);  // a hang ends the child with SIGALRM
  if (chdir(dir.c_str()) != 0) _exit(90);
  KovaSetMessageBoxHandler(quiet, nullptr);
  {
    Hostile h(profile, shift);
    row.call(h);
    KovaSetMessageBoxHandler(quiet, nullptr);
    K_Set_CommTimeout(0, 1000);
    K_CreatePrn(10, "job.prn");
    row.call(h);
    KovaSetMessageBoxHandler(quiet, nullptr);
    K_Print_Out(1);
    KovaPrinterSelect(nullptr);
    K_ClosePrn();
  }
  std::exit(0);  // the leak checker runs at exit
}

// How a child ended: "" when it exited with 0.
std::string ending(int status) {
  if (WIFEXITED(status))
    return WEXITSTATUS(status) == 0 ? "" : "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM ? "hang" : "signal " + std::to_string(WTERMSIG(status));
  return "unknown end";
}

class HostileCalls : public ::testing::TestWithParam<size_t> {};

TEST_P(HostileCalls, NeitherCrashNorHangNorSanitizerReport) {
  const Row& row = rows()[GetParam()];
  for (int shift : {0, 1}) {
    for (int profile = 0; profile < kProfiles; ++profile) {
      SCOPED_TRACE("profile " + std::to_string(profile) + (shift ? ", mixed" : ", uniform"));
      char pattern[] = "/tmp/winkova-hostile-XXXXXX";
      const std::string dir = mkdtemp(pattern);
      std::fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) run_child(row, profile, shift, dir);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_EQ(ending(status), "");
      std::system(("rm -rf " + dir).c_str());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Exports, HostileCalls, ::testing::Range<size_t>(0, rows().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(rows()[info.param].name);
                         });

// The table holds every export of the public header.
TEST(HostileCallTable, HoldsEveryExport) {
  std::ifstream header(WINKOVA_HEADER);
  std::stringstream text;
  text << header.rdbuf();
  const std::string all = text.str();
  // Each declaration: WINKOVA_API, its result, the name just before the parenthesis.
  std::set<std::string> declared, listed;
  for (size_t at = all.find("WINKOVA_API "); at != std::string::npos;
       at = all.find("WINKOVA_API ", at + 1)) {
    size_t end = all.find('(', at);
    while (end > at && std::isspace(static_cast<unsigned char>(all[end - 1]))) --end;
    size_t begin = end;
    while (begin > at &&
           (std::isalnum(static_cast<unsigned char>(all[begin - 1])) || all[begin - 1] == '_'))
      --begin;
    const std::string name = all.substr(begin, end - begin);
    if (name.starts_with("K_") || name.starts_with("Kova")) declared.insert(name);
  }
  for (const Row& row : rows()) listed.insert(row.name);
  EXPECT_FALSE(declared.empty());
  EXPECT_EQ(listed, declared);
}

}  // namespace
