// The archive file system as the kit's default set of file operations: every image, mask and sound the
// kit loads and every folder search of the game may be served from an archive.
#pragma once

// Registers the archive-aware set as the kit's default file system: KitInit then starts it and installs its
// table, KitEnd ends it. Call before KitInit.
void InstallArchiveFileSystem();
