/*
 * Turns a PDF sound stream into samples that the player can take. The dictionary gives rate,
 * channels, bits and encoding, with defaults for all but the rate; the decoded bytes are then
 * converted by encoding. Companded samples grow from 8 to 16 bits, while plain ones keep their
 * width and change sign form or byte order where needed. The result is cut to whole frames.
 */
#include "host/media/sound/pdf_sound_samples.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <cmath>
#include <memory>

#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::sound {

namespace {

/// The G.711 expansions to 16-bit linear samples.
std::int16_t FromMuLaw(std::uint8_t code) {
  // Mu-law codes are stored inverted. Code 0xFF becomes 0 and yields 0; code 0x00 becomes 0xFF,
  // with exponent 7 and mantissa 15, and yields -((252 << 7) - 132) = -32124.
  code = static_cast<std::uint8_t>(~code);
  const int exponent = (code >> 4) & 0x07;
  const int mantissa = code & 0x0F;
  const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
  return static_cast<std::int16_t>((code & 0x80) != 0 ? -magnitude : magnitude);
}

std::int16_t FromALaw(std::uint8_t code) {
  code ^= 0x55;
  const int exponent = (code >> 4) & 0x07;
  const int mantissa = code & 0x0F;
  // Exponent 0 has its own case, as the shift by exponent - 1 would be negative. Code 0xD5 turns
  // into 0x80 and gives 8; code 0xAA turns into 0xFF and gives 504 << 6 = 32256. A set top bit
  // means positive here, unlike in mu-law.
  int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
  return static_cast<std::int16_t>((code & 0x80) != 0 ? magnitude : -magnitude);
}

// Writes the low byte first; negative values come out in two's complement, so -8 becomes F8 FF.
void Put16(std::string& out, std::int32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Real numbers are accepted and rounded, so 22254.5 counts as 22255. A missing key or another type
// gives the fallback.
std::int64_t IntegerOr(QPDFObjectHandle dict, const char* key, std::int64_t fallback) {
  QPDFObjectHandle value = dict.getKey(key);
  if (value.isInteger()) return value.getIntValue();
  if (value.isReal()) return std::llround(value.getNumericValue());
  return fallback;
}

}  // namespace

PcmSound SoundStreamSamples(ZilObj stream, const char* operation) {
  const ObjectRef ref = ResolveObject(stream, operation);
  const auto refuse = [&](const std::string& why) {
    RaiseError(kErrBadParameter, std::string(operation) + ": " + DescribeObject(ref) + " " + why);
  };
  QPDFObjectHandle object = ref.object;
  if (!object.isStream()) refuse("is no sound stream");
  QPDFObjectHandle dict = object.getDict();
  // The fallback 0 makes a stream without a rate fail the check below.
  const std::int64_t rate = IntegerOr(dict, "/R", 0);
  const std::int64_t channels = IntegerOr(dict, "/C", 1);
  const std::int64_t bits = IntegerOr(dict, "/B", 8);
  QPDFObjectHandle encodingName = dict.getKey("/E");
  const std::string encoding = encodingName.isName() ? encodingName.getName() : "/Raw";
  // The upper limits also ensure that the narrowing casts further down lose nothing.
  if (rate <= 0 || rate > 1'000'000 || channels <= 0 || channels > 32)
    refuse("has no playable rate and channel count");

  std::string data;
  try {
    const std::shared_ptr<Buffer> buffer = object.getStreamData(qpdf_dl_all);
    data.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (const std::exception& error) {
    refuse(std::string("cannot be decoded: ") + error.what());
  }
  const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };

  PcmSound sound;
  sound.rate = static_cast<std::uint32_t>(rate);
  sound.channels = static_cast<std::uint16_t>(channels);
  const bool companded = encoding == "/muLaw" || encoding == "/ALaw";
  // Companded data of another width than 8 bits matches no branch and is refused at the end.
  if (companded && bits == 8) {
    sound.bits = 16;
    for (std::size_t i = 0; i < data.size(); ++i)
      Put16(sound.samples, encoding == "/muLaw" ? FromMuLaw(byteAt(i)) : FromALaw(byteAt(i)));
  } else if (encoding == "/Raw" || encoding == "/Signed") {
    // Devices want 8 bits unsigned and 16 bits signed, so signed 8-bit and raw 16-bit samples must
    // change. Flipping the top bit does it: the raw middle value 0x8000 becomes 0.
    const bool flipSign = encoding == "/Signed" ? bits == 8 : bits != 8;  // to the devices' form
    if (bits == 8) {
      sound.bits = 8;
      for (std::size_t i = 0; i < data.size(); ++i)
        sound.samples += static_cast<char>(flipSign ? byteAt(i) ^ 0x80 : byteAt(i));
    } else if (bits == 16) {
      sound.bits = 16;
      // The stream has the high byte first, so each pair is swapped. An odd last byte is left out.
      for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const std::uint8_t high = flipSign ? byteAt(i) ^ 0x80 : byteAt(i);
        sound.samples += static_cast<char>(byteAt(i + 1));
        sound.samples += static_cast<char>(high);
      }
    } else {
      refuse("has " + std::to_string(bits) + "-bit samples, which cannot be played");
    }
  } else {
    refuse("has samples in an encoding that cannot be played");
  }
  // The width is 8 or 16 and there is at least one channel by now, so the frame size is not zero.
  // Three mu-law bytes in stereo give 6 bytes, cut to 4.
  sound.samples.resize(sound.samples.size() - sound.samples.size() % sound.FrameBytes());
  return sound;
}

}  // namespace verdant::sound
