-- Plain names reach schema dbo first (the public views mirror it for sessions that override the
-- search_path).
DO $db$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET search_path = dbo, public', current_database());
    EXECUTE format('ALTER DATABASE %I SET DateStyle = %L', current_database(), 'ISO, DMY');
END
$db$;
