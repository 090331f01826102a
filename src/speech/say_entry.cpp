/*
 * Speaks one request, either into a WAV file or aloud, and turns the outcome into 0 or 1. The file
 * path synthesizes the whole text on the calling thread, while playing hands it to the service and
 * runs an event loop until one of its signals ends it.
 */
#include "say_entry.h"

#include "speech_service.h"
#include "synthesizer.h"
#include "voices.h"
#include "wav.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <string>

namespace quil::speech {
namespace {

void Tell(const QuilloraSayRequest& request, const std::string& message) {
    request.Tell(request.Context, message.c_str());
}

// A WAV file needs no sound device, and no Qt.
int WriteSpeech(const QuilloraSayRequest& request, Voice voice) {
    Synthesizer synth;
    TSpeechAudio audio;
    // The first failure is the one told: the file is not written when synthesis has failed.
    std::string error = synth.Synthesize(request.Text, voice, request.Slow != 0, audio);
    if (error.empty()) {
        error = WriteWav(request.WavFile, audio);
    }
    if (!error.empty()) {
        Tell(request, error);
        return 1;
    }
    return 0;
}

int PlaySpeech(const QuilloraSayRequest& request, Voice voice) {
    // QCoreApplication keeps references to argc and argv, so they are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "quillora-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SpeechService service;
    if (const QString why = service.Unavailable(voice); !why.isEmpty()) {
        Tell(request, "cannot play the speech: " + why.toStdString() +
                          "\nWith --wav FILE it is written to a file instead.");
        return 1;
    }
    // The service emits both signals from queued calls, so they arrive only once exec runs and
    // exit always has a loop to end.
    QObject::connect(&service, &SpeechService::Finished, &app, [&app] { app.exit(0); });
    QObject::connect(&service, &SpeechService::Failed, &app, [&app, &request](const QString& why) {
        Tell(request, why.toStdString());
        app.exit(1);
    });
    service.Say(QString::fromUtf8(request.Text), voice, request.Slow != 0);
    return app.exec();
}

} // namespace
} // namespace quil::speech

extern "C" Q_DECL_EXPORT int quillora_say_1(const QuilloraSayRequest* request) {
    using namespace quil::speech;
    // A name other than the two known ones is not an error: "fr" is spoken with the default voice,
    // "es".
    const Voice voice = VoiceFromName(request->Voice).value_or(DefaultVoice);
    return request->WavFile ? WriteSpeech(*request, voice) : PlaySpeech(*request, voice);
}
