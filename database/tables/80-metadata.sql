-- What the desktop shows and how: its trees, grids, deletion rules, reports and saved filters.

-- A node of a navigation tree. Its children are further rows ([FixedChildren]) or the rows of [ChildrenQuery].
CREATE TABLE [md_tree] (
    [Id]            ID,
    [TreeName]      TEXT NOT NULL,
    [Code]          INTEGER NOT NULL,
    [ParentCode]    INTEGER DEFAULT 0,
    [Name]          TEXT,
    [Image]         INTEGER DEFAULT 0,
    -- The object whose right the node needs; 0 needs none.
    [ItemId]        INTEGER DEFAULT 0,
    [HasChildren]   FLAG DEFAULT 0,
    [FixedChildren] FLAG DEFAULT 1,
    [ChildrenQuery] TEXT,
    [ShowDocument]  FLAG DEFAULT 0,
    [CommonDocName] TEXT,
    [MasterTable]   TEXT,
    [DetailTable]   TEXT,
    UNIQUE ([TreeName], [Code])
);

-- A grid and the statements behind it. A new [Version] discards the layouts that users have saved.
CREATE TABLE [md_table] (
    [Id]           ID,
    [Name]         TEXT NOT NULL UNIQUE,
    [DisplayName]  TEXT,
    [DbTableName]  TEXT,
    [SelectQuery]  TEXT,
    [InsertQuery]  TEXT,
    [UpdateQuery]  TEXT,
    [DeleteQuery]  TEXT,
    [RefreshQuery] TEXT,
    [CanAppend]    FLAG DEFAULT 0,
    [CanDelete]    FLAG DEFAULT 0,
    [ReadOnly]     FLAG DEFAULT 0,
    [Version]      INTEGER
);

-- A column of a grid. A [DefaultValue] of '<query>' stands for the column Value of [QueryDefault].
CREATE TABLE [md_field] (
    [Id]           ID,
    [TableName]    TEXT NOT NULL,
    [Name]         TEXT NOT NULL,
    [DisplayName]  TEXT,
    [Control]      TEXT,
    [Format]       TEXT,
    [Lookup]       TEXT,
    [Visible]      FLAG DEFAULT 1,
    [ReadOnly]     FLAG DEFAULT 0,
    [DefaultWidth] INTEGER DEFAULT 100,
    [DefaultValue] TEXT,
    [QueryDefault] TEXT,
    [Align]        TEXT,
    UNIQUE ([TableName], [Name])
);

-- What becomes of the rows of [DetailTable] when the row of [MasterTable] that they refer to is deleted.
CREATE TABLE [md_link] (
    [Id]                ID,
    [MasterTable]       TEXT NOT NULL,
    [DetailTable]       TEXT NOT NULL,
    [Position]          INTEGER,
    [MasterNameField]   TEXT,
    [MasterDescription] TEXT,
    [DetailDisplayName] TEXT,
    [CheckQuery]        TEXT,
    [IsStrongLink]      FLAG DEFAULT 0,
    [DontAskUser]       FLAG DEFAULT 0,
    [DeleteRecordQuery] TEXT,
    [DeleteAllQuery]    TEXT,
    [ClearLinkQuery]    TEXT
);

-- A saved call filter of the program [AppId]; [UserId] 0 shares it with everybody.
CREATE TABLE [md_filter] (
    [Id]         ID,
    [Name]       TEXT,
    [FilterText] TEXT,
    [UserId]     INTEGER,
    [AppId]      INTEGER
);

-- A report of the program [AppId]: its layout file and the parts of its statement. Row 1 only stands for all reports in [user_report].
CREATE TABLE [report] (
    [Id]          ID,
    [AppId]       INTEGER,
    [SystemName]  TEXT,
    [GroupName]   TEXT,
    [Name]        TEXT,
    [File]        TEXT,
    [Fields]      TEXT,
    [WhereClause] TEXT,
    [GroupBy]     TEXT,
    [OrderBy]     TEXT,
    [GroupTree]   INTEGER DEFAULT 0
);
