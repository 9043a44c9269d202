#pragma once
// SIGTERM and SIGINT ask the game to stop. The handler only notes the signal; the loops (DesktopGame,
// HeadlessRunner) see it at the next frame, save the progress and end normally, with the exit status a shell
// gives a process ended by that signal (128 + its number: 143 for SIGTERM, 130 for SIGINT). Nothing is
// saved inside the handler. A second signal while the game is still stopping ends it at once.
namespace grim {

class ExitSignals {
  public:
    static void install();
    // The signal received, 0 when none.
    static int received();
    // 128 + the signal received.
    static int exitStatus();
};

} // namespace grim
