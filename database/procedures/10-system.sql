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
