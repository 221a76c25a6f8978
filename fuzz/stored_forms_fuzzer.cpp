// Feeds a run of calls that store, recall and print forms, with texts from the input: the
// form elements, the recalls' variable lists, the escaped text of K_Prn_Text_A and the
// command texts and files of K_Initial_Setting and K_Set_Form. The input is a list of calls:
// a byte choosing the call, then its numbers (one signed byte each), its characters (one
// byte each) and its texts (a length byte and that many bytes), in the order of its
// arguments. A text of length 255 stands for a null pointer where the call takes one. One
// more "call" makes the printer take only so many bytes of the next job (a short write).
#include "library_input.h"

namespace {

// A text argument, or null where the length byte is 255.
struct Text {
  bool null;
  std::string value;
  explicit Text(winkova::fuzz::Reader& input) {
    const uint8_t length = input.byte();
    null = length == 255;
    value = std::string(input.bytes(null ? 0 : length));
  }
  const char* get() const { return null ? nullptr : value.c_str(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  winkova::fuzz::Reader in(data, size);
  winkova::fuzz::start_input();
  int counter = 0;
  while (!in.empty()) {
    const uint8_t call = in.byte();
    // Each call's arguments read in order, one statement each (their order matters).
    auto n = [&] { return in.number(); };
    auto c = [&] { return static_cast<char>(in.byte()); };
    auto t = [&] { return Text(in); };
    switch (call % 13) {
      case 0: {
        const Text name = t();
        K_Set_Form_New(name.get());
        break;
      }
      case 1:
      case 2: {
        const int x = n(), y = n(), ori = n(), font = n(), h = n(), v = n();
        const char mode = c();
        const Text text = t();
        if (call % 13 == 1)
          K_Prn_Text_A(x, y, ori, font, h, v, mode, text.get());
        else
          K_Prn_Text(x, y, ori, font, h, v, mode, text.get());
        break;
      }
      case 3: {
        const int x = n(), y = n(), ori = n(), font = n(), h = n(), v = n();
        const char mode = c();
        const Text text = t();
        const int step = n(), length = n();
        const Text var = t();
        counter = n();
        K_Prn_Text_Form(x, y, ori, font, h, v, mode, text.get(), step, length, var.get(),
                        in.byte() & 1 ? nullptr : &counter);
        break;
      }
      case 4: {
        const int x = n(), y = n(), ori = n();
        const Text type = t();
        const int narrow = n(), width = n(), height = n();
        const char human = c();
        const Text text = t();
        const int step = n(), length = n();
        const Text var = t();
        counter = n();
        K_Prn_Barcode_Form(x, y, ori, type.get(), narrow, width, height, human, text.get(), step,
                           length, var.get(), in.byte() & 1 ? nullptr : &counter);
        break;
      }
      case 5: {
        const Text name = t();
        const Text var = t();
        K_Execute_Form(name.get(), var.get());
        break;
      }
      case 6: {
        const int labset = n(), copies = n();
        const Text name = t();
        const Text var = t();
        K_Print_Form(labset, copies, name.get(), var.get());
        break;
      }
      case 7: {
        const int labset = n(), copies = n();
        K_Print_Form_Save(labset, copies);
        break;
      }
      case 8: {
        const int type = n();
        const Text source = t();
        K_Initial_Setting(type, source.get());
        break;
      }
      case 9: {
        const int type = n();
        const Text contents = t();
        const std::string path = winkova::fuzz::write_temp_file("commands.txt", contents.value);
        if (type & 1)
          K_Set_Form(path.c_str());
        else
          K_Initial_Setting(1, path.c_str());
        break;
      }
      case 10: {
        const Text name = t();
        K_Del_Form(name.get());
        break;
      }
      case 11: {
        const int labset = n(), copies = n();
        K_Print_MCopy(labset, copies);
        break;
      }
      case 12:
        winkova::fuzz::null_port().next_accepted = in.byte();
        break;
    }
  }
  return 0;
}
