// The say command of quillora-cli, run inside the speech unit. The terminal companion
// loads the unit only for this command, so that its other commands start without Qt and
// the sound libraries: a plain C entry, looked up by name, with nothing of Qt in it.
#pragma once

extern "C" {

struct QuilloraSayRequest {
    const char* Text;    // UTF-8
    const char* Voice;   // espeak-ng's name of one of the voices: "es" or "es-419"
    int Slow;            // nonzero for the slower rate
    const char* WavFile; // written as a WAV file there; null to play it
    // Tells the learner a message (UTF-8, without the program's name), one at a time.
    void (*Tell)(void* context, const char* message);
    void* Context;
};

// Returns 0 when the text was played or written, 1 when it was not, after telling why.
// After playing, the caller ends the process without running the libraries' destructors:
// Qt Multimedia 6.4 frees its PulseAudio context at exit without holding the lock of the
// main loop that still reads from the server, and a late message then aborts the process.
typedef int (*QuilloraSayFunction)(const QuilloraSayRequest* request);
}

// The entry's name; the number changes with the request's layout.
#define QUILLORA_SAY_ENTRY "quillora_say_1"
