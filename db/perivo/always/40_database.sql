-- Database-wide settings for new sessions:
--   search_path: public before pg_catalog, so that the program's plain to_ascii(...) reaches
--   public.to_ascii (PostgreSQL's own refuses UTF-8 databases);
--   DateStyle: dates written as text by the program are day/month/year.
-- Sequences are moved past keys loaded with explicit values.
DO $db$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET search_path = public, pg_catalog', current_database());
    EXECUTE format('ALTER DATABASE %I SET DateStyle = %L', current_database(), 'ISO, DMY');
END
$db$;

SELECT public.orvel_ajustar_sequencias();
