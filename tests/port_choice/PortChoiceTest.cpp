// The device search over COM1..COM42 as the window shows it, and the port list,
// against emulators.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CommandBench.h"
#include "PortChoice.h"

namespace tacho {
namespace {

using emu::Fault;
using test::Bytes;
using LinkBench = test::CommandBench;
using test::Enabled;
using test::LockedControls;

// The window's port list, holding found ports and the search item.
constexpr ControlId kList = ControlId::sComboBox_port;
const std::u16string kSearchItem = u"Найти устр-во";
const std::u16string kFound = u"Устройство обнаружено";
const std::u16string kNotFound = u"Устройство не найдено";
// What a device receives during a search: the six probe bytes and a seventh byte of 0x00.
const Bytes kProbeWritten{0x02, 0x49, 0x00, 0xD1, 0x00, 0xE3, 0x00};

std::vector<std::u16string> Items(const FormModel& form) {
  std::vector<std::u16string> items;
  for (int i = 0; i < form.ItemCount(kList); ++i) items.push_back(form.ItemText(kList, i));
  return items;
}

// After a find: the found port's item then the search item, the first selected and shown,
// PortIndex set, and exactly one box, kFound, with its caption.
void ExpectFound(const LinkBench& b, const std::u16string& item, int portIndex) {
  EXPECT_EQ(Items(b.form), (std::vector<std::u16string>{item, kSearchItem}));
  EXPECT_EQ(b.form.SelectedIndex(kList), 0);
  EXPECT_EQ(b.form.ReadText(kList), item);
  EXPECT_EQ(b.session.PortIndex, portIndex);
  ASSERT_EQ(b.form.boxes.size(), 1u);
  EXPECT_EQ(b.form.boxes[0].text, kFound);
  EXPECT_EQ(b.form.boxes[0].caption, std::u16string(u"Внимание!"));
}

// After a failed search: only the search item, nothing selected, seven spaces shown, PortIndex
// unchanged, and kNotFound as the only box.
void ExpectNotFound(const LinkBench& b, int portIndex) {
  EXPECT_EQ(Items(b.form), std::vector<std::u16string>{kSearchItem});
  EXPECT_EQ(b.form.SelectedIndex(kList), -1);
  EXPECT_EQ(b.form.ReadText(kList), u"       ");
  EXPECT_EQ(b.session.PortIndex, portIndex);
  EXPECT_EQ(b.form.BoxTexts(), std::vector<std::u16string>{kNotFound});
  EXPECT_EQ(b.form.boxes[0].caption, std::u16string(u"Внимание!"));
}

TEST(DeviceSearch, FindsTheDeviceOnComThree) {
  LinkBench b;
  auto device = b.Device(3);
  std::u16string shownDuringWait;
  // onDelay runs inside the probe's wait, so it captures what the list shows while the search is
  // under way.
  b.form.onDelay = [&](int) { shownDuringWait = b.form.ReadText(kList); };
  Search_ButtonClick(b.app);
  ExpectFound(b, u"COM 3", 2);
  EXPECT_EQ(shownDuringWait, u"Поиск......");
  EXPECT_EQ(b.form.cursorHistory, (std::vector<ScreenCursor>{ScreenCursor::Busy, ScreenCursor::Normal}));
  // One wait of 400 ms, for the probed port's reply.
  EXPECT_EQ(b.form.delays, std::vector<int>{400});
  EXPECT_EQ(device->ReceivedBytes(), kProbeWritten);  // seven bytes, the seventh 0x00
  // The search closes the port it found the device on.
  EXPECT_FALSE(b.port.IsOpen());
}

TEST(DeviceSearch, FindsTheDeviceOnComTwelveWithASixCharacterItem) {
  LinkBench b;
  auto device = b.Device(12);
  Search_ButtonClick(b.app);
  ExpectFound(b, u"COM 12", 11);
}

TEST(DeviceSearch, StopsAtTheFirstOfTwoDevices) {
  LinkBench b;
  auto second = b.Device(2);
  auto fifth = b.Device(5);
  Search_ButtonClick(b.app);
  ExpectFound(b, u"COM 2", 1);
  // The search stopped at COM2 and never probed COM5.
  EXPECT_TRUE(fifth->ReceivedBytes().empty());
}

TEST(DeviceSearch, NoDeviceLeavesThePortIndexAndShowsSevenBlanks) {
  LinkBench b;
  // The preset index and item show that a failed search replaces the list but keeps the index.
  b.session.PortIndex = 6;
  b.form.AddItem(kList, u"COM 7");
  Search_ButtonClick(b.app);
  ExpectNotFound(b, 6);
  EXPECT_TRUE(b.form.delays.empty());  // no port opened, no wait
  EXPECT_EQ(b.form.cursor, ScreenCursor::Normal);
}

const std::u16string kBusyReason = u"Порт занят другой программой: закройте её и повторите попытку.";

TEST(DeviceSearch, ABusyPortIsPassedOverAndNamedOnceNothingWasFound) {
  LinkBench b;
  auto device = b.Device(4);
  SerialPort holder = b.OtherPort();
  // The holder takes COM4, the only device, so the search cannot open it.
  ASSERT_TRUE(holder.SetupPort(3));
  Search_ButtonClick(b.app);
  EXPECT_EQ(Items(b.form), std::vector<std::u16string>{kSearchItem});
  EXPECT_EQ(b.session.PortIndex, 0);
  // The busy port is named in a second box after kNotFound, with the reason.
  EXPECT_EQ(b.form.BoxTexts(), (std::vector<std::u16string>{kNotFound, u"Не удалось открыть COM 4. " + kBusyReason}));
  for (const auto& box : b.form.boxes) EXPECT_EQ(box.caption, std::u16string(u"Внимание!"));
  EXPECT_TRUE(device->ReceivedBytes().empty());
}

TEST(DeviceSearch, ABusyPortBeforeTheDeviceShowsNoBoxOfItsOwn) {
  LinkBench b;
  auto held = b.Device(2);
  auto device = b.Device(5);
  SerialPort holder = b.OtherPort();
  ASSERT_TRUE(holder.SetupPort(1));
  Search_ButtonClick(b.app);
  // ExpectFound allows one box only, so the busy COM2 added none once COM5 was found.
  ExpectFound(b, u"COM 5", 4);
}

TEST(DeviceSearch, EveryBusyPortHasItsLineInTheOneBox) {
  LinkBench b;
  auto second = b.Device(2);
  auto ninth = b.Device(9);
  SerialPort holder2 = b.OtherPort(), holder9 = b.OtherPort();
  ASSERT_TRUE(holder2.SetupPort(1));
  ASSERT_TRUE(holder9.SetupPort(8));
  Search_ButtonClick(b.app);
  // Both busy ports share one box, one line each, joined by "\n".
  EXPECT_EQ(b.form.BoxTexts(), (std::vector<std::u16string>{kNotFound, u"Не удалось открыть COM 2. " + kBusyReason +
                                                                          u"\nНе удалось открыть COM 9. " + kBusyReason}));
}

TEST(DeviceSearch, ASecondSearchFollowsTheDeviceToAnotherPort) {
  LinkBench b;
  auto device = b.Device(3);
  Search_ButtonClick(b.app);
  ExpectFound(b, u"COM 3", 2);
  // Destroying the emulator removes COM3; the new one appears as COM7.
  device.reset();
  device = b.Device(7);
  // Clearing the first search's box lets ExpectFound count one box again.
  b.form.boxes.clear();
  Search_ButtonClick(b.app);
  ExpectFound(b, u"COM 7", 6);
}

TEST(DeviceSearch, TheSeventhProbeByteIsZeroAfterAnEarlierReply) {
  LinkBench b;
  auto noisy = b.Device(1, Fault::Garbage);  // its nine reply bytes fill the probe buffer
  auto device = b.Device(2);
  Search_ButtonClick(b.app);
  ExpectFound(b, u"COM 2", 1);
  // Both devices got the same seven bytes, so the Garbage reply did not alter the seventh.
  EXPECT_EQ(noisy->ReceivedBytes(), kProbeWritten);
  EXPECT_EQ(device->ReceivedBytes(), kProbeWritten);
}

// One row per fault: its name, the fault the COM1 device gets and whether the search should find
// it.
struct FaultCase {
  const char* name;
  Fault fault;
  bool found;
};

// Test names and failures show the row by its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SearchOfAFaultyDevice : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SearchOfAFaultyDevice, GivesTheSearchItsOutcome) {
  LinkBench b;
  auto device = b.Device(1, GetParam().fault);
  // A preset of 9 shows a failed search leaves PortIndex alone.
  b.session.PortIndex = 9;
  Search_ButtonClick(b.app);
  if (GetParam().found) {
    ExpectFound(b, u"COM 1", 0);
  } else {
    ExpectNotFound(b, 9);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, SearchOfAFaultyDevice,
                         ::testing::Values(FaultCase{"Silent", Fault::Silent, false},
                                           FaultCase{"Garbage", Fault::Garbage, false},
                                           // 02 49 01: the first two bytes are all that is judged.
                                           FaultCase{"ShortReply", Fault::ShortReply, true},
                                           FaultCase{"BadFirstByte", Fault::BadFirstByte, false},
                                           FaultCase{"HangUp", Fault::HangUp, false},
                                           FaultCase{"LateReply", Fault::LateReply, false}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(PortList, PickingAPortItemSetsThePortIndexAndTouchesNoPort) {
  LinkBench b;
  auto device = b.Device(7);
  Search_ButtonClick(b.app);
  ExpectFound(b, u"COM 7", 6);
  // Reset so the pick below must set the index itself.
  b.session.PortIndex = 0;
  device->ClearReceived();
  b.form.delays.clear();
  b.form.SelectIndex(kList, 0);
  sComboBox_portChange(b.app);
  // The index comes from the item "COM 7", 7 minus 1, with no bytes sent and no wait.
  EXPECT_EQ(b.session.PortIndex, 6);
  EXPECT_TRUE(device->ReceivedBytes().empty());
  EXPECT_TRUE(b.form.delays.empty());
}

TEST(PortList, PickingTheSearchItemStartsASearch) {
  LinkBench b;
  auto device = b.Device(3);
  b.form.SelectIndex(kList, 0);  // "Найти устр-во", the only item at start
  sComboBox_portChange(b.app);
  ExpectFound(b, u"COM 3", 2);
}

TEST(PortList, NoSelectionAndTheSearchItemLeaveThePortIndex) {
  LinkBench b;
  b.session.PortIndex = 4;
  // AddItem appends after the search item, so "COM 12" is item 1, giving index 11.
  b.form.AddItem(kList, u"COM 12");
  b.form.SetText(kList, u"       ");  // nothing selected
  sComboBox_portChange(b.app);
  EXPECT_EQ(b.session.PortIndex, 4);
  EXPECT_TRUE(b.form.boxes.empty());
  b.form.SelectIndex(kList, 1);
  sComboBox_portChange(b.app);
  EXPECT_EQ(b.session.PortIndex, 11);
}

TEST(DeviceSearch, AClickDuringTheProbeWaitIsRefusedQuietly) {
  LinkBench b;
  auto device = b.Device(2);
  // Both handlers run again during the wait; each is refused without a box, a second wait or a
  // second probe.
  b.form.onDelay = [&](int) {
    Search_ButtonClick(b.app);
    sComboBox_portChange(b.app);
  };
  Search_ButtonClick(b.app);
  ExpectFound(b, u"COM 2", 1);
  EXPECT_EQ(b.form.delays, std::vector<int>{400});
  EXPECT_EQ(device->ReceivedBytes(), kProbeWritten);
}

TEST(DeviceSearch, OwnsTheLockedControlsDuringItsWaitAndGivesThemBack) {
  LinkBench b;
  auto device = b.Device(2);
  const std::vector<ControlId> locked = LockedControls();
  ASSERT_EQ(Enabled(b.form, locked), locked);
  std::vector<ControlId> enabledDuringWait = locked;
  bool fieldEditable = false;
  b.form.onDelay = [&](int) {
    enabledDuringWait = Enabled(b.form, locked);
    // The VIN field is not among the locked controls and stays editable.
    fieldEditable = b.form.IsEnabled(ControlId::sEdit_VIN);
  };
  Search_ButtonClick(b.app);
  EXPECT_TRUE(enabledDuringWait.empty());
  EXPECT_TRUE(fieldEditable);
  EXPECT_EQ(Enabled(b.form, locked), locked);
}

TEST(DeviceSearch, APortTakenBetweenItsTwoOpensShowsTheOpenErrorAndTheSearchGoesOn) {
  LinkBench b;
  auto taken = b.Device(1);
  auto device = b.Device(2);
  SerialPort holder = b.OtherPort();
  // Takes COM1 only at an open of index 0 made while the form counts two blocking steps, not at
  // the search's earlier open of that port.
  b.port.beforeOpen = [&](int index) {
    if (index == 0 && !holder.IsOpen() && b.form.blockingSteps == 2) {
      ASSERT_TRUE(holder.SetupPort(0));
    }
  };
  Search_ButtonClick(b.app);
  // The open error comes in its own box, and the search goes on to find COM2.
  EXPECT_EQ(b.form.BoxTexts(), (std::vector<std::u16string>{u"Ошибка открытия порта\n" + kBusyReason, kFound}));
  EXPECT_EQ(b.form.boxes[0].caption, std::u16string(u"Внимание!"));
  // COM1 got no bytes, since the open that would carry the probe failed.
  EXPECT_TRUE(taken->ReceivedBytes().empty());
  EXPECT_EQ(b.session.PortIndex, 1);
  // Busy while the ports are probed, normal for each box.
  using enum ScreenCursor;
  EXPECT_EQ(b.form.cursorHistory, (std::vector<ScreenCursor>{Busy, Normal, Busy, Normal}));
}

TEST(DeviceSearch, TheWindowClosedDuringTheWaitEndsTheSearchWithoutABox) {
  LinkBench b;
  auto device = b.Device(2);
  b.form.onDelay = [&](int) { b.form.closed = true; };
  EXPECT_THROW(Search_ButtonClick(b.app), WindowClosed);
  // The search unwinds without a box, giving back the command flag, the cursor and the locked
  // controls.
  EXPECT_TRUE(b.form.boxes.empty());
  EXPECT_FALSE(b.session.commandRunning);
  EXPECT_EQ(b.form.cursor, ScreenCursor::Normal);
  EXPECT_EQ(Enabled(b.form, LockedControls()), LockedControls());
  SerialPort other = b.OtherPort();
  // Another port object can open COM2, so the search closed it while unwinding.
  EXPECT_TRUE(other.SetupPort(1)) << "the port is closed";
}

}  // namespace
}  // namespace tacho
