-- Users and their rights.

-- A login. [Password] is an Argon2id hash, or NULL for no password; on PostgreSQL the login's role holds the one that counts.
-- A user with an enterprise, department or subscriber sees only their calls; one with an [Ext] controls only that line.
CREATE TABLE [user] (
    [Id]           ID,
    [Login]        TEXT NOT NULL UNIQUE,
    [Password]     TEXT,
    [Name]         TEXT,
    [Ext]          TEXT,
    [EnterpriseId] INTEGER,
    [DepartmentId] INTEGER,
    [AbonentId]    INTEGER,
    [Note]         TEXT
);

-- Programs and commands that need a right; 10 stands for all.
CREATE TABLE [access_function] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- Reference books that need a right, by [md_tree].[ItemId]; 10 stands for all.
CREATE TABLE [access_refbook] ([Id] INTEGER PRIMARY KEY, [Name] TEXT NOT NULL);

-- A user's right to a program or command.
CREATE TABLE [user_function] (
    [Id]               ID,
    [UserId]           INTEGER,
    [AccessFunctionId] INTEGER
);

-- A user's right to a reference book.
CREATE TABLE [user_refbook] (
    [Id]              ID,
    [UserId]          INTEGER,
    [AccessRefbookId] INTEGER
);

-- A user's right to a report; report 1 stands for all.
CREATE TABLE [user_report] (
    [Id]       ID,
    [UserId]   INTEGER,
    [ReportId] INTEGER
);

-- A line that a restricted user may watch beside those of the own enterprise, department or subscriber.
CREATE TABLE [user_cti_line] (
    [Id]       ID,
    [UserId]   INTEGER,
    [LineName] TEXT
);
