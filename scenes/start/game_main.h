// The game itself, from the start-up question to the end of the scene loop, over whatever backend the
// entry point installed. Gives the process's exit code (the start-up may also end the process itself:
// 1 when the question is cancelled, -1 when the kit cannot start).
#pragma once

int GameMain();
