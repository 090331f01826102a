// quillora-cli say TEXT: the text spoken, or written as a WAV file, which needs no sound
// device. The speech unit is loaded for this command alone.
#include "commands.h"
#include "voices.h"

#ifdef QUILLORA_SPEECH
#include "speech_unit.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace quil::cli {
namespace {

struct SayArgs {
    std::string Text;
    // Held as the name, not the enum value, because RunSay hands it on as a C string.
    std::string Voice{speech::VoiceName(speech::DefaultVoice)};
    bool Slow = false;
    std::string Wav; // empty: played
};

#ifdef QUILLORA_SPEECH
// Goes into the request beside &err. The untyped pointer it receives must be that std::ostream, or
// the cast is undefined.
void TellTo(void* err, const char* message) {
    *static_cast<std::ostream*>(err) << Program << message << "\n";
}

// Returns only when loading fails or a file was asked for. After playing it ends the process
// itself, so nothing a caller does afterwards would run.
int RunSay(const SayArgs& args, std::ostream& out, std::ostream& err) {
    std::string why;
    const QuilloraSayFunction say = LoadSayEntry(why);
    if (!say) {
        err << Program << why << "\n";
        return 1;
    }
    // The request borrows the strings of args and the address of err, so both must outlive the
    // call. Without --wav the file is null, not an empty string.
    const QuilloraSayRequest request{args.Text.c_str(),
                                     args.Voice.c_str(),
                                     args.Slow ? 1 : 0,
                                     args.Wav.empty() ? nullptr : args.Wav.c_str(),
                                     TellTo,
                                     &err};
    const int rc = say(&request);
    if (!args.Wav.empty()) {
        return rc;
    }
    // Played: the libraries' destructors are skipped (say_entry.h says why).
    out.flush();
    err.flush();
    // _Exit runs no destructors or exit handlers, so text still held in a buffer could be lost
    // unless it is written out first.
    std::fflush(nullptr);
    std::_Exit(rc);
}
#else
// Takes the same arguments as the speaking version, so AddSay registers the command either way and
// only running it fails.
int RunSay(const SayArgs&, std::ostream&, std::ostream& err) {
    err << Program << "this build has no speech\n";
    return 1;
}
#endif

} // namespace

void AddSay(TCommandLine& commandLine) {
    // The help, the accepted values and the default all take their names from VoiceName, so they
    // cannot drift apart.
    const std::string spain(speech::VoiceName(speech::Voice::Spain));
    const std::string latinAmerica(speech::VoiceName(speech::Voice::LatinAmerica));
    auto command = commandLine.Add<SayArgs>(
        {.Name = "say",
         .Help = "Speak TEXT in Spanish, or write it as a WAV file, which needs no sound device.",
         .Synopsis = {"TEXT [--voice " + spain + "|" + latinAmerica + "] [--slow] [--wav FILE]",
                      "[--data DIR]"},
         .WrongArguments = "say takes one text; quote a text of several words",
         .ReadsData = false},
        RunSay);
    CLI::App& parser = command.Parser;
    // The parser writes into these fields, and one that is not given keeps its default from
    // SayArgs.
    SayArgs& args = command.Values;
    parser.add_option("TEXT", args.Text, "The text, in UTF-8; quote a text of several words")
        ->required()
        ->type_name("");
    commandLine.AddValue(parser, "--voice", args.Voice,
                         "The voice of Spain (" + spain + ", the default) or of\nLatin America (" +
                             latinAmerica + ")",
                         {"--voice needs a value",
                          {spain, latinAmerica},
                          "--voice takes " + spain + " or " + latinAmerica});
    parser.add_flag("--slow", args.Slow, "Speak slower, for learners");
    commandLine
        .AddValue(parser, "--wav", args.Wav, "Write the speech to FILE instead of playing it",
                  {"--wav needs a value", {}, {}})
        ->type_name("FILE");
}

} // namespace quil::cli
