// Storing the label as a form and printing it: the four shapes of K_Print_Form_Save, the
// memory return line, and a store the port does not take whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/buffer.h"
#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using FormSaveTest = LibraryTest;

// A form variable "Name?" of 8 characters fed with `value`, in a text element at 10,20.
void name_variable(const char* value) {
  // ASSERT_EQ returns from the enclosing function, so this helper has to be void, and a failure
  // ends only the helper, not the calling test. Before a save the call defines V00 and feeds the
  // value; after it, the same call only feeds.
  ASSERT_EQ(K_Prn_Text_Form(10, 20, 0, 3, 1, 1, 'N', "Name?", 0, 8, value, nullptr), 0);
}
// A counter "No?" of 4 digits counting up by 1 from `start`, in a barcode at 5,6.
void number_counter(const char* start) {
  // A valid pointer makes the call name its counter in the barcode, giving C0 for the first
  // counter of a label.
  int counter = -1;
  ASSERT_EQ(K_Prn_Barcode_Form(5, 6, 0, "1", 2, 4, 50, 'N', "No?", 1, 4, start, &counter), 0);
}

// Both constants hold only for the first variable and the first counter of a label, as V00 and C0
// are written into them. The definition line precedes the element that refers to it.
constexpr const char* kNameLines = "V00,8,N,\"Name?\"\r\nA10,20,0,3,1,1,N,V00\r\n";
constexpr const char* kNumberLines = "C0,4,N,+1,\"No?\"\r\nB5,6,0,1,2,4,50,N,C0\r\n";

// FK deletes a form of that name before FS opens the new one; the FE line in the expected jobs
// closes it.
std::string store_lines(const std::string& name) {
  return "FK\"" + name + "\"\r\nFS\"" + name + "\"\r\n";
}

// One label and the job it must produce; labset and copies are passed to the final
// K_Print_Form_Save.
struct SaveCase {
  const char* name;
  std::function<void()> label;  // composes the label (and any earlier saves)
  int labset, copies;
  std::string job;  // the bytes of the last write
};

// Two questions pick the shape: has the label been saved on this connection, and does it have
// fields? Not yet saved gives 1 without fields and 2 with them; saved gives 3 and 4. In shape 2
// the form name then decides whether the job ends at FE, prints from inside the form or goes on to
// a recall. Labset survives as the set count in shape 1, in READER and in a TEMP with a counter;
// elsewhere a printed job has one set.
TEST_F(FormSaveTest, FourShapes) {
  const std::string temp = store_lines("TEMP");
  const SaveCase cases[] = {
      {"1: TEMP without fields prints the plain label",
       [] {
         K_Set_Form_New("TEMP");
         K_Set_Labgap(812, 24);
       },
       2, 3, "Q812,24\r\nP2,3\r\n"},
      {"2: TEMP with a counter is stored with its whole body, then recalled",
       [] {
         K_Set_Form_New("TEMP");
         number_counter("0001");
         K_Set_Labgap(812, 24);
       },
       2, 3, temp + kNumberLines + "Q812,24\r\nFE\r\nFR\"TEMP\"\r\nN\r\n?\r\n0001\r\nP2,3\r\n"},
      {"2: TEMP with form variables only prints one set",
       [] {
         // With no counter, labset 2 is sent as one set while copies stay 3, hence P1,3. The
         // counter case above keeps P2,3.
         K_Set_Form_New("TEMP");
         name_variable("Smith");
       },
       2, 3, temp + kNameLines + "FE\r\nFR\"TEMP\"\r\nN\r\n?\r\nSmith\r\nP1,3\r\n"},
      {"2: TEMP with labset 0 is stored only",
       [] {
         K_Set_Form_New("TEMP");
         name_variable("Smith");
       },
       0, 3, temp + kNameLines + "FE\r\n"},
      {"2: a named form is stored, not printed",
       [] {
         K_Set_Form_New("PARCEL");
         name_variable("Smith");
         number_counter("0001");
       },
       2, 3, store_lines("PARCEL") + kNameLines + kNumberLines + "FE\r\n"},
      {"2: READER prints from inside the form",
       [] {
         // The PA line stands before FE, so printing is part of the stored form and no recall
         // follows.
         K_Set_Form_New("READER");
         name_variable("Smith");
       },
       2, 3, store_lines("READER") + kNameLines + "PA2,3\r\nFE\r\n"},
      {"2: READER with labset 0",
       [] {
         K_Set_Form_New("READER");
         name_variable("Smith");
       },
       0, 3, store_lines("READER") + kNameLines + "FE\r\n"},
      {"2: unnamed, the primed header stores TEMP", [] { name_variable("Smith"); }, 1, 1,
       std::string(kPrologue) + kNameLines + "FE\r\n"},
      {"2: a three-byte command is stored like any other",
       [] {
         // The U line is as long as the N line that is dropped from the front of a body, so the
         // choice must rest on the content and not on the length.
         name_variable("Smith");
         K_Prn_Configuration();
       },
       1, 1, std::string(kPrologue) + kNameLines + "U\r\nFE\r\n"},
      {"2: a short body is stored whole",
       [] {
         name_variable("Smith");
         // Two bytes, one fewer than the N line looked for at the front, so the comparison must
         // cope with a body shorter than its pattern.
         state().label_body.assign("\r\n");
       },
       1, 1, std::string(kPrologue) + kNameLines + "\r\nFE\r\n"},
      {"2: a body that starts by clearing the image is stored without that line",
       [] {
         name_variable("Smith");
         state().label_body.assign("N\r\nX1,2,3,4,5\r\n");
       },
       1, 1, std::string(kPrologue) + kNameLines + "X1,2,3,4,5\r\nFE\r\n"},
      {"3: the stored plain label printed again, one set",
       [] {
         // The inner save prints the label of 812 and empties the body, so only the Q line set
         // afterwards appears in the last job.
         K_Set_Form_New("TEMP");
         K_Set_Labgap(812, 24);
         K_Print_Form_Save(2, 3);
         K_Set_Labgap(400, 16);
       },
       5, 3, "Q400,16\r\nP1,3\r\n"},
      {"4: the stored form recalled with the values fed since, one set",
       [] {
         // The inner save sends the definitions along with Smith and 0001. The two later calls
         // feed only values, which follow the ? line in the order they were fed.
         K_Set_Form_New("PARCEL");
         name_variable("Smith");
         number_counter("0001");
         K_Print_Form_Save(2, 3);
         name_variable("Jones");
         number_counter("0042");
       },
       5, 3, "FR\"PARCEL\"\r\n?\r\nJones\r\n0042\r\nP1,3\r\n"},
      {"4: an unnamed form is recalled as the TEMP its primed header stored",
       [] {
         name_variable("Smith");
         K_Print_Form_Save(1, 1);
         name_variable("Jones");
       },
       1, 1, "FR\"TEMP\"\r\n?\r\nJones\r\nP1,1\r\n"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved flag, form name and field numbers would otherwise carry over and turn a first save
    // into a recall. The writes of the earlier case are cleared separately, as they are kept in
    // the fixture's port.
    testing::reset_library_state();
    open_connection();
    port_.writes.clear();
    c.label();
    EXPECT_EQ(K_Print_Form_Save(c.labset, c.copies), 0);
    // Stops here if nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(port_.writes.empty());
    EXPECT_EQ(port_.writes.back().bytes, c.job);
    // The flag is set in every shape, even when a plain label was printed and no form was stored.
    // Body and values are emptied and the header is primed again, ready for the next label.
    EXPECT_EQ(state().form_saved, 1);
    EXPECT_EQ(body(), "");
    EXPECT_EQ(header(), std::string(kPrologue));
    EXPECT_EQ(state().variable_data, "");
    EXPECT_TRUE(boxes_.empty());
  }
}

// The counter comes first here, so its lines and its value precede those of the variable in both
// jobs. The second call also passes labset 2, yet a recall prints one set: P1,3. The job number
// rises by one with each write.
TEST_F(FormSaveTest, TempWorkedExampleThenFeedAndPrint) {
  open_connection();
  K_Set_Form_New("TEMP");
  number_counter("0001");
  name_variable("Smith");
  K_Set_Labgap(812, 24);
  ASSERT_EQ(K_Print_Form_Save(2, 3), 0);
  number_counter("0100");
  name_variable("Jones");
  ASSERT_EQ(K_Print_Form_Save(2, 3), 0);
  ASSERT_EQ(port_.writes.size(), 2u);
  EXPECT_EQ(port_.writes[0].job, 1);
  EXPECT_EQ(port_.writes[0].bytes, store_lines("TEMP") + kNumberLines + kNameLines +
                                       "Q812,24\r\nFE\r\nFR\"TEMP\"\r\nN\r\n?\r\n0001\r\nSmith\r\n"
                                       "P2,3\r\n");
  EXPECT_EQ(port_.writes[1].job, 2);
  EXPECT_EQ(port_.writes[1].bytes, "FR\"TEMP\"\r\n?\r\n0100\r\nJones\r\nP1,3\r\n");
}

// Selections 4 to 7 switch the memory for the store only: the opposite line follows FE and
// precedes the recall. Selection 4 gives ZN, the whole store, ZS, then FR. The other selections
// add no such line.
TEST_F(FormSaveTest, MemoryReturnLineFollowsTheStoredForm) {
  const std::string card = "\x1b@0\r\n";
  struct MemoryCase {
    int selection;
    std::string queued;       // K_Set_FlashMemory's commands, ahead of the job
    std::string return_line;  // between FE and the recall
  };
  const MemoryCase cases[] = {
      {0, "ZN\r\n", ""},
      {1, "ZS\r\n", ""},
      {2, card + "ZN\r\n", ""},
      {3, card + "ZS\r\n", ""},
      {4, "ZN\r\n", "ZS\r\n"},
      {5, "ZS\r\n", "ZN\r\n"},
      {6, card + "ZN\r\n", "ZS\r\n"},
      {7, card + "ZS\r\n", "ZN\r\n"},
      {8, card + "ZS\r\n", ""},
      {9, "ZS\r\n", ""},
      {10, card, ""},
  };
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.selection);
    testing::reset_library_state();
    open_connection();
    port_.writes.clear();
    // The commands are only queued here and leave with the job, which is why exactly one write is
    // expected below.
    ASSERT_EQ(K_Set_FlashMemory(c.selection), 0);
    K_Set_Form_New("TEMP");
    name_variable("Smith");
    ASSERT_EQ(K_Print_Form_Save(1, 1), 0);
    ASSERT_EQ(port_.writes.size(), 1u);
    EXPECT_EQ(port_.writes[0].bytes, c.queued + store_lines("TEMP") + kNameLines + "FE\r\n" +
                                         c.return_line +
                                         "FR\"TEMP\"\r\nN\r\n?\r\nSmith\r\nP1,1\r\n");
  }
}

// A plain label has no FE to follow, so the return line closes the job, after the P line.
TEST_F(FormSaveTest, MemoryReturnLineFollowsThePlainTempLabel) {
  open_connection();
  ASSERT_EQ(K_Set_FlashMemory(4), 0);
  K_Set_Form_New("TEMP");
  K_Set_Labgap(812, 24);
  ASSERT_EQ(K_Print_Form_Save(1, 2), 0);
  EXPECT_EQ(port_.writes[0].bytes, "ZN\r\nQ812,24\r\nP1,2\r\nZS\r\n");
}

// A store the port does not take whole stays queued and counts as stored: whichever call
// sends the queue stores the form once, a retry adds nothing, and a new value is recalled.
TEST_F(FormSaveTest, StoreNotTakenWholeIsStoredOnceByTheCallThatSendsIt) {
  const std::string store = store_lines("PARCEL") + kNameLines + "FE\r\n";
  const std::string recall_jones = "FR\"PARCEL\"\r\n?\r\nJones\r\nP1,1\r\n";
  struct Case {
    const char* name;
    std::function<void()> next;  // what is composed after the failure
    std::string sent;
  };
  const Case cases[] = {
      {"retry", [] {}, store},
      {"next value", [] { name_variable("Jones"); }, store + recall_jones},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_connection();
    port_.writes.clear();
    K_Set_Form_New("PARCEL");
    name_variable("Smith");
    port_.accept = {4};
    EXPECT_EQ(K_Print_Form_Save(1, 1), KOVA_E_SHORT_WRITE);
    EXPECT_EQ(state().form_saved, 1);
    EXPECT_EQ(output(), store);
    EXPECT_EQ(state().variable_data, "");
    c.next();
    EXPECT_EQ(K_Print_Form_Save(1, 1), 0);
    ASSERT_EQ(port_.writes.size(), 2u);
    EXPECT_EQ(port_.writes[1].job, 2);
    EXPECT_EQ(port_.writes[1].bytes, c.sent);
  }
}

// K_Set_Form_New that runs out of memory changes nothing and is reported by the store that
// depends on it, until a K_Set_Form_New succeeds: no form is stored under another name.
TEST_F(FormSaveTest, FormNameThatRanOutOfMemoryFailsTheStore) {
  const std::string name(600, 'F');  // its store lines need more than the header's block
  open_connection();
  testing::set_buffer_limit(1100);
  K_Set_Form_New(name.c_str());
  testing::set_buffer_limit(SIZE_MAX);
  EXPECT_EQ(header(), "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n");
  boxes_.clear();
  EXPECT_EQ(K_Print_Form_Save(1, 1), KOVA_E_BUFFER_GROWTH);
  EXPECT_EQ(boxes_, (std::vector<Box>{{"K_Print_Form_Save()", "Memory allocation fail.", 0}}));
  EXPECT_TRUE(port_.writes.empty());

  K_Set_Form_New(name.c_str());
  name_variable("Smith");
  ASSERT_EQ(K_Print_Form_Save(1, 1), 0);
  EXPECT_EQ(port_.writes[0].bytes, store_lines(name) + kNameLines + "FE\r\n");
}

// All 40 characters must appear in FK, FS and FR alike. If one line shortened the name, the recall
// would ask for a form that was never stored.
TEST_F(FormSaveTest, LongFormNameIsTheSameInTheStoreAndRecallLines) {
  const std::string name(40, 'N');
  open_connection();
  K_Set_Form_New(name.c_str());
  name_variable("Smith");
  ASSERT_EQ(K_Print_Form_Save(1, 1), 0);
  name_variable("Jones");
  ASSERT_EQ(K_Print_Form_Save(1, 1), 0);
  ASSERT_EQ(port_.writes.size(), 2u);
  EXPECT_EQ(port_.writes[0].bytes, store_lines(name) + kNameLines + "FE\r\n");
  EXPECT_EQ(port_.writes[1].bytes, "FR\"" + name + "\"\r\n?\r\nJones\r\nP1,1\r\n");
}

TEST_F(FormSaveTest, NewConnectionStartsDefiningAgain) {
  open_connection();
  K_Set_Form_New("PARCEL");
  name_variable("Smith");
  ASSERT_EQ(K_Print_Form_Save(1, 1), 0);
  // Opening again clears the saved flag and primes the header but leaves the form name in the
  // state. Numbering restarts too, so Jones defines V00 again instead of being fed as a value.
  open_connection();
  EXPECT_EQ(state().form_saved, 0);
  EXPECT_EQ(state().form_name, "PARCEL");
  name_variable("Jones");
  EXPECT_EQ(header(), std::string(kPrologue) + kNameLines);

  // Without a new K_Set_Form_New the primed header stores TEMP, and TEMP is what is recalled,
  // not the PARCEL of the last connection.
  ASSERT_EQ(K_Print_Form_Save(1, 1), 0);
  name_variable("Brown");
  ASSERT_EQ(K_Print_Form_Save(1, 1), 0);
  EXPECT_EQ(port_.writes.back().bytes, "FR\"TEMP\"\r\n?\r\nBrown\r\nP1,1\r\n");
}

}  // namespace
}  // namespace winkova::test
