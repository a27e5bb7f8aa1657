-- Saves a new call filter.
CREATE PROCEDURE p_save_filter AS
INSERT INTO [md_filter] ([FilterText], [Name], [UserId], [AppId]) VALUES (@FilterText, @Name, @UserId, @AppId) RETURNING [Id];
END;

-- Gives a saved filter other criteria; its name and owner stay.
CREATE PROCEDURE p_upd_filter AS
UPDATE [md_filter] SET [FilterText] = @FilterText WHERE [Id] = @Id;
END;

-- Deletes a saved filter.
CREATE PROCEDURE p_del_filter AS
DELETE FROM [md_filter] WHERE [Id] = @Id;
END;
