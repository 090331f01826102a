// The background service on a machine without a sound server (the tests point PulseAudio
// at a socket that does not exist), and the stream that carries samples between threads.
#include "sample_stream.h"
#include "speech_service.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

using quil::speech::SampleStream;
using quil::speech::SpeechService;
using quil::speech::Voice;

TEST(SampleStream, ReadsWhatIsAppendedUntilFinished) {
    SampleStream stream(22050);
    char buffer[16] = {};
    EXPECT_EQ(stream.read(buffer, sizeof buffer), 0);
    EXPECT_FALSE(stream.atEnd()); // more may come

    const std::int16_t samples[] = {1, 2, 3};
    std::thread writer([&] { stream.Append(samples, 3); });
    writer.join();
    EXPECT_EQ(stream.bytesAvailable(), 6);
    // Only whole samples are handed out.
    EXPECT_EQ(stream.read(buffer, 5), 4);
    EXPECT_EQ(stream.read(buffer, sizeof buffer), 2);
    EXPECT_EQ(reinterpret_cast<std::int16_t*>(buffer)[0], 3);
    EXPECT_FALSE(stream.atEnd());
    stream.Finish();
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.DurationUs(), 3 * 1000000 / 22050);
}

TEST(SpeechService, WithoutASoundServerSaysWhyAndFailsAtOnce) {
    SpeechService service;
    for (Voice v : {Voice::Spain, Voice::LatinAmerica}) {
        EXPECT_EQ(service.VoiceProblem(v), "");
        EXPECT_TRUE(service.Unavailable(v).startsWith("No sound output was found"))
            << service.Unavailable(v).toStdString();
    }
    QSignalSpy failed(&service, &SpeechService::Failed);
    QSignalSpy finished(&service, &SpeechService::Finished);
    QElapsedTimer t;
    t.start();
    service.Say("yo hablo", Voice::Spain, false);
    EXPECT_LT(t.elapsed(), 100) << "Say must not wait for the synthesis or the sound";
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_TRUE(failed.first().first().toString().startsWith("No sound output was found"));
    EXPECT_EQ(finished.count(), 0);
}

TEST(SpeechService, ANewRequestReplacesTheOneBefore) {
    SpeechService service;
    QSignalSpy failed(&service, &SpeechService::Failed);
    // The first request is stopped before it reaches the output; only the last one is
    // reported.
    for (int i = 0; i < 5; ++i) {
        service.Say("nosotros hablábamos con ellos mientras vosotros estabais en casa",
                    Voice::Spain, false);
    }
    service.Say("yo hablo", Voice::LatinAmerica, true);
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_FALSE(failed.wait(300));
    EXPECT_EQ(failed.count(), 1);
}

TEST(SpeechService, AStoppedRequestReportsNothing) {
    SpeechService service;
    QSignalSpy failed(&service, &SpeechService::Failed);
    QSignalSpy finished(&service, &SpeechService::Finished);
    service.Say("yo hablo", Voice::Spain, false);
    service.Stop();
    EXPECT_FALSE(failed.wait(500));
    EXPECT_EQ(finished.count(), 0);
}
