-- Opens an entry of the operations journal and gives its id.
CREATE PROCEDURE p_start_operation AS
INSERT INTO [operation] ([UserId], [GUID], [Name], [TimeStarted])
VALUES (@UserId, @GUID, @Name, @TimeStarted)
RETURNING [Id];
END;

-- Closes an entry of the operations journal.
CREATE PROCEDURE p_finish_operation AS
UPDATE [operation] SET [TimeFinished] = @TimeFinished WHERE [Id] = @Id;
END;

-- Stores the hash of a user's password; NULL is no password.
CREATE PROCEDURE p_change_password AS
UPDATE [user] SET [Password] = @Password WHERE [Id] = @Id;
END;

-- Changes a telephone code. An import finds the row by its full code and leaves that unset, which keeps it.
CREATE PROCEDURE p_upd_tel_code AS
UPDATE [tel_code]
SET [Country_code] = @Country_code, [City_code] = @City_code, [Region_code] = @Region_code,
    [Full_code] = COALESCE(@Full_code, [Full_code]),
    [CountryName] = @CountryName, [CityName] = @CityName, [RegionName] = @RegionName, [IsMobile] = @IsMobile, [Note] = @Note
WHERE [Id] = @Id;
END;
