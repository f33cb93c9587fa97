// What the benchmarks feed the program: collaborators, lists of a given length, shown windows,
// and a stopwatch.
#pragma once

#include "Unit1.h"
#include "record.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace morvela::bench {

// The collaborator number `i`: every field filled, PIS as typed (shorter than twelve digits for
// most, so that leaving the field pads it), operations and fingerprint flags in turn, and a
// name with Windows-1252 letters outside ASCII. Lines are about 50 bytes, like real ones.
[[nodiscard]] TCollaboratorEntry EntryFor(int i);

// The record line the clock must read for EntryFor(i) once its PIS is padded, spelled out here
// from the line format rather than taken from the program.
[[nodiscard]] std::string ExpectedLineFor(int i);

// A new main window, shown and active, as the operator finds it after start-up.
[[nodiscard]] std::unique_ptr<TForm1> OpenForm();

// A main window whose list was filled with `lines` generated lines once and is kept, under
// `key`, for every later repetition: filling a large list takes longer than measuring it.
[[nodiscard]] TForm1& KeptForm(const std::string& key, int lines);
// Closes the kept windows; before the application object goes.
void CloseKeptForms();

// Appends the lines of collaborators [first, first + count) to the window's list, each as
// GERAR does, with the window's events handled every so often as the event loop would.
void AppendLines(TForm1& form, int first, int count);

// Seconds for a paste of `text` (Ctrl+V's command) into the window's list where its caret
// stands, with the layout and painting it leaves for the event loop.
[[nodiscard]] double TimePaste(TForm1& form, const QString& text);

// Seconds for opening the saved list at `path` on the window's empty list, as a drop of the file
// opens it (read, checked, set as the list's text), with what it leaves for the event loop.
[[nodiscard]] double TimeOpen(TForm1& form, const QString& path);

// The line breaks of the window's list as it stands.
[[nodiscard]] int ListLineBreaks(const TForm1& form);

// Lets the window do what it left for the event loop: layout, painting, deferred deletes.
void HandleEvents();

using TClock = std::chrono::steady_clock;

[[nodiscard]] inline double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// The middle of the samples (the mean of the two middle ones for an even count); 0 for none.
[[nodiscard]] double Median(std::vector<double> samples);

} // namespace morvela::bench
