-- Deletes a contact with its numbers and its places on lists. Its calls stay, without a contact.
CREATE PROCEDURE p_del_phonebook AS
UPDATE [pbx_call] SET [PhonebookId] = NULL WHERE [PhonebookId] = @Id;
UPDATE [mobile_call] SET [PhonebookId] = NULL WHERE [PhonebookId] = @Id;
UPDATE [cti_call] SET [PhonebookId] = NULL WHERE [PhonebookId] = @Id;
DELETE FROM [phonebook_phone] WHERE [PhonebookId] = @Id;
DELETE FROM [phonebook_list_rel] WHERE [PhonebookId] = @Id;
DELETE FROM [phonebook] WHERE [Id] = @Id;
END;

-- Takes a contact off every list.
CREATE PROCEDURE p_clear_phonebook_lists AS
DELETE FROM [phonebook_list_rel] WHERE [PhonebookId] = @PhonebookId;
END;

-- Renames a category.
CREATE PROCEDURE p_upd_phonebook_category_name AS
UPDATE [phonebook_category] SET [Name] = @Name WHERE [Id] = @Id;
END;

-- Renames a list.
CREATE PROCEDURE p_upd_phonebook_list_name AS
UPDATE [phonebook_list] SET [Name] = @Name WHERE [Id] = @Id;
END;
