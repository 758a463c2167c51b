// What the stores do to the two global codeplugs.
#pragma once
// What the stores do to the two global codeplugs, in one place. A store checks
// everything it has read before it calls any of these, so that a refused load
// leaves both codeplugs, the radio type and the layout as they were.

#include <cstdint>
#include <span>

namespace kvt::store {

// The saved codeplug by transfer kind (1: the whole image).
void SavedLoad(std::uint16_t kind, std::span<const std::uint8_t> buffer);
void SavedStore(std::uint16_t kind, std::span<std::uint8_t> buffer);

// Takes a whole image into the saved codeplug in the mode it asks for, then
// copies it into the working codeplug: mode 2 first, so that the image is in
// place when the mode is set on both codeplugs (which lays out the pools, in
// QM230KVT the channel table, from it), then the image again. An image that
// asks for no known mode (the stores refuse one before they call this) is an
// assertion of the calling module and changes neither codeplug.
void LoadWholeImage(std::span<const std::uint8_t> image, const char* module, std::uint16_t assertLine);

// The working codeplug's checksums brought up to date, then the working
// codeplug copied into the saved one: what a save or a radio write commits.
void CommitWorking();

// Both codeplugs after a change of the saved one's option-board area: the
// radio-wide "Option Board Interface type" and "Serial download" of the saved
// codeplug switched on, and the saved codeplug copied into the working one.
void TakeOptionBoard(std::int32_t interfaceType);

// The saved codeplug's mode (1 or 2; 0 before any load).
std::uint16_t SavedMode();

// The working codeplug's image bytes, as they stand.
std::span<const std::uint8_t> WorkingImage();

// The radio type in force, and switching to another one with the codeplug
// layout that goes with it.
std::int16_t RadioType();
void SetRadioType(std::int16_t type);

}  // namespace kvt::store
