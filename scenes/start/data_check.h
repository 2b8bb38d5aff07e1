// The start-up's look at the game data before it loads it. The game goes on whatever it finds (each picture
// or sound it then lacks is reported where it is looked up), but data that cannot be read at all is named in
// one line on standard error and in the log, so that a black, silent game does not go unexplained.
#pragma once

#include <string>

// What keeps the game data in "file" below the current folder from being read, as one line naming the
// folder by its absolute path; "" when nothing does. Counted: the folder cannot be listed; an archive of it
// ("graph.dat" and the like, with the archive extension in force) that does not open with the archive key,
// named as damaged or cut short, or as having tables too large when they pass the reader's bound; a part of
// the data ("graph", "mask", "sound") found neither in an archive nor in a folder, named as not there, or,
// where something stands at its archive's or its folder's name, as not readable and why (as when the player
// may not read it, or it is a link to nothing, or no regular file or no folder). Counted too: a demo
// replay of the title ("data/act.rep" and the others) that is not there, cannot be read and why, ends
// inside its head or is too large. Call with the kit and the archive settings in place.
std::string DescribeUnreadableData();

// Writes that line, when there is one, to standard error and to the log.
void ReportUnreadableData();
