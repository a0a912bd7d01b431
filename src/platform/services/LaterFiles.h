#pragma once
// Files that arrive after the start. A browser's page downloads first what the
// start and the menus need, and the rest (the whole fonts the levels draw
// with) once the menu shows; a level waits for it. Everywhere else every file
// is there from the start: Here() is true and nothing waits.
//
// Main thread only.
namespace rb::LaterFiles {

// Whether every file has arrived.
bool Here();
// How much of what is on its way has arrived, 0 to 1 (1 when Here()).
float Progress();

// The page's side: files are on their way (Here() turns false), how far
// they are (kept between 0 and 1, never moving back), and their arrival.
void Expect();
void Report(float fraction);
void Arrived();

} // namespace rb::LaterFiles
