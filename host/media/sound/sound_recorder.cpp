/*
 * Records sound into a WAVE file, either from the default input device or from another WAVE file
 * fed in by a timer. Both sources deliver through Take, which appends to the file and counts the
 * bytes. The header is first written with a data size of zero, and Stop rewrites it with the true
 * one. The first failure is kept, ends the input and is raised by Stop. Signals and timer need a
 * running event loop.
 */
#include "host/media/sound/sound_recorder.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

#include <cstdlib>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"
#include "macintosh_table.h"

namespace verdant::sound {

namespace {

// At 8192 bytes every 5 ms the feed can run much faster than real time.
constexpr int kFeedPeriodMs = 5;
constexpr std::size_t kFeedChunkBytes = 8192;
// Must equal the length of what WaveHeader returns, as samples begin right after it.
constexpr std::int32_t kHeaderBytes = 44;

}  // namespace

// The input is prepared before the file is opened: the header needs its format, and a missing
// device then raises before an existing file is emptied.
SoundRecorder::SoundRecorder(const std::string& path)
    : path_(path), file_(QString::fromStdString(path)) {
  const char* feedPath = std::getenv("VERDANT_SOUND_INPUT");
  if (feedPath != nullptr && *feedPath != '\0') {
    StartFeed(feedPath);
  } else {
    StartDevice();
  }
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    RaiseFileError(kFileErrDenied, path_, file_.errorString().toStdString());
  // Size 0 holds the place until Stop knows the length.
  const std::string header =
      WaveHeader(format_.sampleRate(), static_cast<std::uint16_t>(format_.channelCount()),
                 static_cast<std::uint16_t>(format_.bytesPerSample() * 8), 0);
  if (file_.write(header.data(), kHeaderBytes) != kHeaderBytes)
    RaiseFileError(kFileErrIO, path_, file_.errorString().toStdString());
  if (source_ != nullptr) {
    // The returned device belongs to the source, so it is not deleted here.
    input_ = source_->start();
    if (input_ == nullptr || source_->error() != QAudio::NoError)
      RaiseError(kErrNoSoundDevice, "the sound input could not be started");
    connect(input_, &QIODevice::readyRead, this, [this] {
      const QByteArray data = input_->readAll();
      Take(data.constData(), data.size());
    });
    // An error while the input is being stopped on purpose is no failure, hence the test of
    // stopped_.
    connect(source_.get(), &QAudioSource::stateChanged, this, [this](QAudio::State) {
      if (source_->error() != QAudio::NoError && !stopped_)
        Fail(kErrNoSoundDevice, "the sound input stopped working");
    });
  } else {
    feedTimer_.start(kFeedPeriodMs);
  }
}

// Ends the input without touching the header; the sizes are filled in by Stop alone.
SoundRecorder::~SoundRecorder() { StopInput(); }

void SoundRecorder::StartDevice() {
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) RaiseError(kErrNoSoundDevice, "there is no sound input device (microphone)");
  format_ = device.preferredFormat();
  // Rate and channels stay as the device prefers them; just the sample format is fixed, then
  // checked.
  format_.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format_))
    RaiseError(kErrNoSoundDevice, "the sound input cannot record 16-bit samples");
  source_ = std::make_unique<QAudioSource>(device, format_);
}

void SoundRecorder::StartFeed(const std::string& feedPath) {
  feed_ = ReadWaveFile(feedPath);
  format_.setSampleRate(static_cast<int>(feed_->rate));
  format_.setChannelCount(feed_->channels);
  format_.setSampleFormat(feed_->bits == 8    ? QAudioFormat::UInt8
                          : feed_->bits == 16 ? QAudioFormat::Int16
                                              : QAudioFormat::Int32);
  connect(&feedTimer_, &QTimer::timeout, this, [this] {
    // A feed of 20000 bytes arrives as 8192, 8192 and 3616. After that the count is 0 and the
    // timer ticks on without writing until the recording is stopped.
    const std::size_t count = std::min(kFeedChunkBytes, feed_->samples.size() - fed_);
    if (count > 0) Take(feed_->samples.data() + fed_, static_cast<qint64>(count));
    fed_ += count;
  });
}

void SoundRecorder::Take(const char* data, qint64 size) {
  if (stopped_ || size <= 0) return;
  // Flushing each block makes a write error, such as a full disk, show up now and not at the end.
  if (file_.write(data, size) != size || !file_.flush()) {
    Fail(kFileErrorBase + kFileErrIO, path_ + ": " + file_.errorString().toStdString());
    return;
  }
  written_ += static_cast<std::uint32_t>(size);
}

void SoundRecorder::Fail(std::int32_t code, const std::string& detail) {
  // Later errors are often results of the first, so the first code and text stay.
  if (failure_ != 0) return;
  failure_ = code;
  detail_ = detail;
  // failure_ is already set here, so StopInput does not try to write the rest of the input.
  StopInput();
}

void SoundRecorder::StopInput() {
  if (stopped_) return;
  // Set before the source stops, so that signals sent meanwhile neither add samples nor report a
  // failure. It also makes a second call, as from the destructor after Stop, do nothing.
  stopped_ = true;
  feedTimer_.stop();
  if (source_ != nullptr) {
    source_->stop();
    // What the device held back still belongs to the recording.
    if (input_ != nullptr && failure_ == 0) {
      const QByteArray rest = input_->readAll();
      // Take refuses data once stopped, so the flag is lifted for this last block. If the write
      // fails, Fail calls StopInput again, which ends without another read because failure_ is
      // set.
      stopped_ = false;
      Take(rest.constData(), rest.size());
      stopped_ = true;
    }
  }
}

std::uint32_t SoundRecorder::Stop() {
  StopInput();
  if (failure_ == 0) {
    const std::uint32_t frameBytes = format_.bytesPerFrame();
    // With 4-byte frames, 10 bytes written count as 8.
    const std::uint32_t whole = written_ - written_ % frameBytes;
    const std::string header =
        WaveHeader(format_.sampleRate(), static_cast<std::uint16_t>(format_.channelCount()),
                   static_cast<std::uint16_t>(format_.bytesPerSample() * 8), whole);
    // Goes back to overwrite the placeholder header, then cuts the file after the last whole frame
    // so that its length agrees with the header.
    if (!file_.seek(0) || file_.write(header.data(), kHeaderBytes) != kHeaderBytes ||
        !file_.resize(kHeaderBytes + whole) || !file_.flush())
      Fail(kFileErrorBase + kFileErrIO, path_ + ": " + file_.errorString().toStdString());
    written_ = whole;
  }
  // Closed on both paths, before a kept failure is raised.
  file_.close();
  if (failure_ != 0) RaiseError(failure_, detail_);
  return written_;
}

}  // namespace verdant::sound
