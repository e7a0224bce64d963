#pragma once
// The network volumes mounted on this machine: SMB shares mounted by the
// kernel (the mount table's cifs entries) and shares that the desktop
// mounted in user space, which gvfs shows as folders of its FUSE mount.
// No host calls; main thread.

#include <string>
#include <vector>

namespace vidadi::smb {

/// One mounted network volume.
struct NetworkVolumeRecord {
  std::string url;        // "file://" + server + "/" + share path + "/"
  std::string type;       // "smbfs", "webdav", or the mount table's type
  std::string localPath;  // where it is mounted, a plain path ending in "/"
};

/// Volumes that the desktop mounted (gvfs's FUSE folders). True when any.
bool ListMountedVolumes(std::vector<NetworkVolumeRecord>& records);
/// Volumes of the mount table (kernel SMB mounts). True when any.
bool ListMountTableVolumes(std::vector<NetworkVolumeRecord>& records);

/// The record of a gvfs FUSE folder name such as
/// "smb-share:port=445,server=host,share=docs" below `fuseRoot`; false for
/// a folder of another kind.
bool VolumeRecordFromFuseFolder(const std::string& fuseRoot, const std::string& name,
                                NetworkVolumeRecord& record);
/// The record of a mount-table entry; false unless it is an SMB mount.
bool VolumeRecordFromMountEntry(const std::string& type, const std::string& from,
                                const std::string& on, NetworkVolumeRecord& record);

/// The record of the volume holding `path` (the longest local path that
/// contains it); false when it lies on no network volume.
bool VolumeRecordOfPath(const std::string& path, NetworkVolumeRecord& record);

}  // namespace vidadi::smb
