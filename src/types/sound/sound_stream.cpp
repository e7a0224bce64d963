/*
 * Reads a WAVE file into memory, has ParseWave put its samples in PDF order, and wraps them in a
 * stream with an attribute dictionary. The size limit is checked before the buffer is allocated,
 * and parsing is finished before the first object is made in the document.
 */
#include "types/sound/sound_stream.h"

#include <cstdint>
#include <vector>

#include "core/files/host_file.h"
#include "core/files/host_path.h"
#include "core/files/owned_host_stream.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "types/sound/wave_sound.h"

namespace vidadi {

namespace {

// Comments carry short recordings; a larger file is refused before it is read.
constexpr std::int64_t kMaxSoundFileBytes = std::int64_t{64} << 20;

CachedAtom& gRate = pdf_names::gR;
CachedAtom& gChannels = pdf_names::gC;
CachedAtom& gBits = pdf_names::gB;
CachedAtom& gEncoding = pdf_names::gE;

const ZilTable& Zil() { return *gHost.zil.table; }

std::vector<std::uint8_t> ReadWholeFile(const CHostPath& path) {
  CHostFile file;
  file.Open(path, kFileModeRead);
  const std::int64_t length = file.Length();
  // The range check must come before the cast below, since a negative length would turn into a
  // huge size.
  if (length < 0 || length > kMaxSoundFileBytes)
    RaiseHostError(kErrBadParameter,
                   "the sound file is empty or larger than a sound comment may hold");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  // A short read is an error, so no partly filled buffer reaches the parser.
  if (file.Read(bytes.data(), bytes.size()) != bytes.size())
    RaiseHostError(FileErrorCode(kFileErrCannotOpen), "the sound file could not be read whole");
  file.Close();
  return bytes;
}

}  // namespace

ZilObj NewSoundStream(ZilDoc doc, const WaveSound& sound) {
  // Six entries follow: the type, four that describe the sound, and the filter.
  const ZilObj attributes = Zil().NewDict(doc, false, 6);
  Zil().DictPut(attributes, pdf_names::gType.Get(),
                Zil().NewName(doc, false, pdf_names::gSound.Get()));
  Zil().DictPut(attributes, gRate.Get(), Zil().NewInteger(doc, false, sound.rate));
  Zil().DictPut(attributes, gChannels.Get(), Zil().NewInteger(doc, false, sound.channels));
  Zil().DictPut(attributes, gBits.Get(), Zil().NewInteger(doc, false, sound.bits));
  Zil().DictPut(attributes, gEncoding.Get(),
                Zil().NewName(doc, false, gHost.core->InternAtom(sound.encoding.c_str())));
  Zil().DictPut(attributes, pdf_names::gFilter.Get(),
                Zil().NewName(doc, false, pdf_names::gFlateDecode.Get()));
  // The samples go in uncompressed, although the dictionary already names the filter. They and
  // this stream must both last until NewStream has returned.
  const CHostStream source(
      gHost.support->OpenMemoryStream(sound.samples.data(), sound.samples.size()));
  return Zil().NewStream(doc, source.get(), 0, true, attributes, Zil().NewNull(),
                         static_cast<std::int64_t>(sound.samples.size()));
}

ZilObj NewSoundStreamFromFile(ZilDoc doc, const CHostPath& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  WaveSound sound;
  if (!ParseWave(bytes, sound))
    RaiseHostError(kErrBadParameter, "the file is not a WAVE sound this program can read");
  return NewSoundStream(doc, sound);
}

}  // namespace vidadi
