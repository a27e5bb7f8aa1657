-- How far a call server has stored the calls of a drop file in its work folder. The row commits with those calls, so a
-- restart after a crash goes on from it; the inode and a checksum of the bytes before the position tell the file from
-- another of its name. A row lasts while its file is in the work folder.
CREATE TABLE [file_bookmark] (
    [DeviceId] INTEGER NOT NULL REFERENCES [device] ([Id]) ON DELETE CASCADE,
    [Host]     TEXT NOT NULL,
    [Path]     TEXT NOT NULL,
    [Inode]    TEXT NOT NULL,
    [Position] BIGINT NOT NULL,
    [Checksum] TEXT NOT NULL,
    UNIQUE ([DeviceId], [Host], [Path])
);
